/*
 * Tests KaSceneWarp, which reads an XML description of objects, animations and exits into a KaWarp
 * scene that is already loaded. The fixture loads a scene encoded from describedScene from a
 * temporary folder. Each test writes scene.xml, loads it against that scene, and checks the
 * markers, records, exits and exit pick meshes the scene got, together with the log lines. Missing
 * attributes take logged defaults. A missing file adds nothing silently, and a malformed or too
 * deeply nested file is refused as a whole with one log line, while the markers-enabled flag is
 * still passed to the existing markers.
 */
#include "WarpScenes.h"
#include "foundation/KaDeferredDeletion.h"
#include "support/LogCapture.h"
#include "support/NestedXml.h"
#include "support/TempDir.h"
#include "warp/KaSceneWarp.h"
#include "warp/KaWarp.h"
#include "warp/KaWarpMarker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace warptest;

namespace {

// "obj", an object, and "anim", an animation of two frames, on face 3.
Scene describedScene()
{
    Scene scene = viewScene();
    scene.animations.push_back({"obj", {{{group(3, {{1, 0}}, 20, {{1, 0}})}}}});
    scene.animations.push_back({"anim", {{{group(3, {{0, 0}}, 21, {{0, 0}})}}, {{group(3, {{0, 0}}, 22, {{0, 0}})}}}});
    return scene;
}

std::vector<unsigned> indices(const KaArray<unsigned>& array)
{
    // The copy into a standard vector lets EXPECT_EQ compare the indices and print them on
    // failure.
    return std::vector<unsigned>(array.begin(), array.end());
}

KaWarp::MarkerDisplay& display(KaWarp& scene, unsigned index)
{
    // Dereferenced without a check: index must be below markers().count().
    return *scene.markers()[index]->display();
}

} // namespace

class KaSceneWarpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before its body when the scene fails to load.
        scene.load(folder.write("scene.wp", encode(describedScene())).c_str());
        ASSERT_TRUE(scene.isLoaded());
    }
    // Runs the deletions the test queued on the deferred list, so they do not carry into the next
    // test.
    void TearDown() override { deleteDeferredObjects(); }

    bool read(const std::string& xml)
    {
        // Each call overwrites the same scene.xml and loads it again against the fixture's scene.
        return description.load(folder.write("scene.xml", xml).c_str(), &scene);
    }

    // Members are destroyed in reverse order: the description goes before the scene it was loaded
    // into, and the folder goes last.
    test::TempDir folder;
    KaWarp scene;
    KaSceneWarp description;
};

// Objects, animations and exits stand side by side at the top of the document. Markers come
// in document order, all hidden; those of a name the scene lacks are made but bound to nothing.
TEST_F(KaSceneWarpTest, ReadsObjectsAnimationsAndExitsWithoutACommonRoot)
{
    std::string logged;
    {
        // The capture is closed before the checks, whose failure messages go to the same output.
        test::LogCapture log;
        // The unknown element is skipped. The three exits are given a grid and two blocks, no
        // marker, and no blocks respectively.
        EXPECT_TRUE(read("<object name=\"obj\"><marker x=\"1.5\" y=\"2\" z=\"-3\"/><marker x=\"9\" y=\"9\" z=\"9\"/></object>\n"
                     "<animation name=\"anim\" fps=\"12.5\"><marker x=\"0\" y=\"0\" z=\"500\"/>"
                     "<marker x=\"10\" y=\"20\" z=\"30\"/></animation>\n"
                     "<object name=\"missing\"><marker x=\"1\" y=\"1\" z=\"1\"/></object>\n"
                     "<exit linkedWarp=\"Warp_0012\" nbWarpBlock=\"4\"><marker x=\"0\" y=\"0\" z=\"0\"/>"
                     "<camera angleX=\"0.5\" angleY=\"-1.25\"/><block face=\"2\" offsetX=\"1\" offsetY=\"3\"/></exit>\n"
                     "<exit linkedWarp=\"Warp_0013\" nbWarpBlock=\"2\"><camera angleX=\"0\" angleY=\"0\"/>"
                     "<block face=\"3\" offsetX=\"0\" offsetY=\"0\"/><block face=\"3\" offsetX=\"1\" offsetY=\"1\"/></exit>\n"
                     "<exit linkedWarp=\"Warp_0014\" nbWarpBlock=\"2\"><camera angleX=\"0\" angleY=\"0\"/></exit>\n"
                     "<unknown name=\"anim\"><marker/></unknown>\n"));
        logged = log.text();
    }
    // Only the exit marker's pictures are missing here; the description itself is complete.
    EXPECT_EQ(logged, "[KaSprite::Load] Le fichier 2D/Menus/InGame/Marker_0_over.png est introuvable.\n"
                      "[KaSprite::Load] Le fichier 2D/Menus/InGame/Marker_0.png est introuvable.\n");

    // There are five markers, not six, because the object's second marker is not made. That gives
    // obj index 0, anim indices 1 and 2, the unknown object's marker index 3 and the first exit's
    // marker index 4.
    ASSERT_EQ(scene.markers().count(), 5u);
    EXPECT_EQ(indices(scene.animation("obj")->markerIndices), std::vector<unsigned>{0});
    EXPECT_EQ(indices(scene.animation("anim")->markerIndices), (std::vector<unsigned>{1, 2}));
    // Marker 0 is the object's first marker; marker 2 is the animation's second marker.
    EXPECT_EQ(display(scene, 0).position, KaVector3f32(1.5f, 2.0f, -3.0f));
    EXPECT_EQ(display(scene, 2).position, KaVector3f32(10.0f, 20.0f, 30.0f));
    for (unsigned i = 0; i < scene.markers().count(); ++i) {
        EXPECT_FALSE(display(scene, i).visible);
        // Every marker starts hidden, with its button hidden too, at a placement depth of -999.
        EXPECT_EQ(display(scene, i).placementDepth, -999.0f);
        EXPECT_FALSE(display(scene, i).button.upSprite.visible);
    }

    ASSERT_NE(description.objectRecord("obj"), nullptr);
    // The marker of "missing" was made, but no record is kept for a name the scene lacks.
    EXPECT_EQ(description.objectRecord("missing"), nullptr);
    ASSERT_NE(description.animationRecord("anim"), nullptr);
    EXPECT_EQ(description.animationRecord("anim")->fps, 12.5f);
    EXPECT_EQ(indices(description.animationRecord("anim")->markerIndices), (std::vector<unsigned>{1, 2}));

    std::vector<std::string> names;
    for (const KaSceneWarp::ExitRecord& record : description.exits())
        names.push_back(record.name.c_str());
    // Exits are named by their place in the document, whatever their linkedWarp.
    EXPECT_EQ(names, (std::vector<std::string>{"Exit_00", "Exit_01", "Exit_02"}));
    ASSERT_EQ(scene.exits().count(), 3u);
    const KaWarp::ExitData& first = *scene.exits().begin();
    EXPECT_EQ(first.name, "Exit_00");
    // The pick name is "3D\" followed by linkedWarp.
    EXPECT_EQ(first.pickName, "3D\\Warp_0012");
    EXPECT_EQ(first.angleX, 0.5f);
    EXPECT_EQ(first.angleY, -1.25f);
    EXPECT_EQ(first.markerIndex, 4);
    // The second exit has no marker element, so it holds kNoMarker.
    EXPECT_EQ((++scene.exits().begin())->markerIndex, KaWarp::ExitData::kNoMarker);

    // The first exit's pick mesh covers cell (1, 3) of a 4 × 4 grid on face 2.
    KaPickMesh expected;
    expected.setTriangleCount(2);
    // The fourth argument is the index of the first of the quad's two triangles. Here they fill
    // triangles 0 and 1 of cell (1, 3) on face 2 of a 4 x 4 grid, which is what the first exit's
    // single block should give.
    buildPickQuad(1, 3, 2, 0, expected, 4, 4);
    const KaPickMesh& mesh = **scene.exitPickMeshes().begin();
    EXPECT_EQ(mesh.name(), "3D\\Warp_0012");
    ASSERT_EQ(mesh.triangleCount(), 2u);
    for (unsigned t = 0; t < 2; ++t) {
        KaVector3f32 a, b, c, ea, eb, ec;
        mesh.getTriangle(t, a, b, c);
        expected.getTriangle(t, ea, eb, ec);
        EXPECT_TRUE(a == ea && b == eb && c == ec) << "triangle " << t;
    }
    // Two blocks on face 3 give two quads, that is 4 triangles. The third exit, with no blocks,
    // still gets a mesh, but one of 0 triangles.
    EXPECT_EQ((*++scene.exitPickMeshes().begin())->triangleCount(), 4u);
    EXPECT_EQ(scene.exitPickMeshes().last().operator*()->triangleCount(), 0u);

    // What the description added stays when it goes.
    description.clear();
    EXPECT_EQ(description.animationRecord("anim"), nullptr);
    EXPECT_EQ(scene.exits().count(), 3u);
}

// Missing attributes take defaults, each with a log line; an exit without a grid and a block
// on no face are left out rather than built from undefined values.
TEST_F(KaSceneWarpTest, MissingAttributesTakeDefaultsWithALogLine)
{
    std::string text;
    {
        test::LogCapture log;
        read("<object><marker x=\"1\" y=\"2\"/></object>\n"
         "<animation name=\"anim\"/>\n"
         "<exit linkedWarp=\"NoGrid\"><block face=\"3\" offsetX=\"0\" offsetY=\"0\"/></exit>\n"
         "<exit linkedWarp=\"ZeroGrid\" nbWarpBlock=\"0\"/>\n"
         "<exit nbWarpBlock=\"2\"><block offsetX=\"0\" offsetY=\"0\"/><block face=\"7\" offsetX=\"0\" offsetY=\"0\"/>"
         "<block face=\"3\" offsetY=\"1\"/><block face=\"3\" offsetX=\"1\"/></exit>\n");
        text = log.text();
    }
    // Checked by search, not by equality, so other log lines may come in any order around these.
    for (const char* line : {
             "line 1: \"object\" has no readable \"name\"; it is left empty.\n",
             "line 1: \"marker\" has no readable \"z\"; 0 is used.\n",
             "line 2: \"animation\" has no readable \"fps\"; 15 is used.\n",
             "line 3: \"exit\" has no readable \"nbWarpBlock\"; the exit is left out.\n",
             "line 4: \"exit\" has no readable \"nbWarpBlock\"; the exit is left out.\n",
             "line 5: \"exit\" has no readable \"linkedWarp\"; it is left empty.\n",
             "line 5: \"exit\" has no readable \"camera\"; its angles are 0.\n",
             "line 5: \"block\" has no readable \"face\"; the block is left out.\n",
             "line 5: \"block\" has no readable \"offsetX\"; 0 is used.\n",
             "line 5: \"block\" has no readable \"offsetY\"; 0 is used.\n",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;
    }
    // The one marker is the object's, with its missing z read as 0.
    ASSERT_EQ(scene.markers().count(), 1u);
    EXPECT_EQ(display(scene, 0).position, KaVector3f32(1.0f, 2.0f, 0.0f));
    ASSERT_NE(description.animationRecord("anim"), nullptr);
    EXPECT_EQ(description.animationRecord("anim")->fps, 15.0f);

    ASSERT_EQ(scene.exits().count(), 1u);
    const KaWarp::ExitData& exit = *scene.exits().begin();
    // The two exits left out still take names, so the only exit built is the third one in the
    // document, Exit_02.
    EXPECT_EQ(exit.name, "Exit_02");
    // An empty linkedWarp gives the bare prefix.
    EXPECT_EQ(exit.pickName, "3D\\");
    EXPECT_EQ(exit.angleX, 0.0f);
    // The block with no face and the block on face 7 are left out. Those that remain took 0 for
    // their missing offset: (0, 1) and (1, 0), in a grid of 2 columns from nbWarpBlock.
    ASSERT_EQ(exit.blocks.count(), 2u);
    EXPECT_EQ(exit.blocks.begin()->x, 0u);
    EXPECT_EQ(exit.blocks.begin()->y, 1u);
    EXPECT_EQ(exit.blocks.last()->x, 1u);
    EXPECT_EQ(exit.blocks.last()->columns, 2u);
}

// A missing description adds nothing and says nothing (a scene may have none); one that cannot
// be read adds nothing either, with one line that names it and says what is wrong and where. The
// markers-enabled flag still reaches the markers already there.
TEST_F(KaSceneWarpTest, AMissingOrUnreadableDescriptionAddsNothing)
{
    unsigned index = 0;
    // addMarker reports the new marker's index through its argument.
    scene.addMarker(index);
    scene.setMarkersEnabled(true);
    {
        // Cleared by hand so that only load can set it again from the scene's flag.
        display(scene, 0).enabled = false;
        test::LogCapture log;
        // A missing file counts as success.
        EXPECT_TRUE(description.load(folder.file("absent.xml").c_str(), &scene));
        EXPECT_TRUE(display(scene, 0).enabled);
        EXPECT_EQ(log.text(), "");
    }
    const std::string path = folder.file("scene.xml");
    struct Case {
        const char* what;
        std::string xml;
        std::string logged;
    };
    const Case cases[] = {
        {"cut off in a tag", "<object name=\"obj\"><marker x=\"1\"",
         "[KaSceneWarp::load] " + path + " line 1, column 33: a tag is cut off; nothing of the description is read.\n"},
        // A whole object first: nothing of a file refused is read, not even what comes before.
        {"nested past the bound",
         "<object name=\"obj\"><marker x=\"1\" y=\"1\" z=\"1\"/></object>\n" +
             test::nestedXml(100000, "<object name=\"obj\">"),
         "[KaSceneWarp::load] " + path +
             " line 2, column 4865: nested deeper than 256 elements; nothing of the description is read.\n"},
    };
    for (const Case& c : cases) {
        display(scene, 0).enabled = false;
        test::LogCapture log;
        // load still returns true for a refused file; the refusal shows only in the log and in
        // what was not added.
        EXPECT_TRUE(read(c.xml)) << c.what;
        EXPECT_EQ(log.text(), c.logged) << c.what;
        EXPECT_TRUE(display(scene, 0).enabled) << c.what;
        // Only the marker added by hand exists, and no record or exit was taken from the whole
        // object placed before the nesting.
        EXPECT_EQ(scene.markers().count(), 1u) << c.what;
        EXPECT_EQ(scene.exits().count(), 0u) << c.what;
        EXPECT_EQ(description.objectRecord("obj"), nullptr) << c.what;
    }
}

/*
 * Shows a panorama read from a warp file: static blocks plus named animations whose frames are
 * sets of textured blocks, drawn through the object's own perspective camera with the depth buffer
 * off. load reads the file with KaWarpReader and takes over its description. update, once a frame
 * while active, loads missing textures, moves each animation by its timer and frees the textures
 * of frames it has left, and render draws what is shown. A scene description adds exits as pick
 * meshes and markers as buttons placed on screen from 3D points. A press records what lies under
 * the cursor, and handleClick fires objectHit only when the release hits the same thing.
 */
#include "warp/KaWarp.h"

#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaLog.h"
#include "foundation/KaResourceManager.h"
#include "foundation/KaSingleton.h"
#include "media/KaRenderer.h"
#include "ui/KaInputMgr.h"
#include "ui/KaMainWindow.h"
#include "warp/KaWarpFormat.h"
#include "warp/KaWarpMarker.h"
#include "warp/KaWarpReader.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace {

const float kPi = 3.1415927f;
const float kNearPlane = 1.0f;
const float kFarPlane = 4096.0f;
// The farthest pick distance allowed when testing exits.
const float kLargestFloat = 3.4028235e38f;
// Marker scales map the viewport onto this logical screen size.
const float kLogicalWidth = 480.0f;
const float kLogicalHeight = 320.0f;
const float kMarkerFramesPerSecond = 8.0f;

void logUnknownAnimation(const KaString& name)
{
    logMessage("Impossible de trouver l'animation %s dans le Warp.\n", logValue(name).c_str());
}

void logUnknownObject(const KaString& name)
{
    logMessage("Impossible de trouver l'objet %s dans le Warp.\n", logValue(name).c_str());
}

} // namespace

KaWarp::Frame::Frame(const Frame& other) : blockCount(other.blockCount), blocks(other.blocks)
{
    pickMesh.copy(other.pickMesh);
}

KaWarp::Frame& KaWarp::Frame::operator=(const Frame& other)
{
    blockCount = other.blockCount;
    blocks = other.blocks;
    pickMesh.copy(other.pickMesh);
    return *this;
}

// The timer is not in this list, so a copy starts with a default-constructed timer; the assignment
// below likewise keeps the target's own timer.
KaWarp::AnimData::AnimData(const AnimData& other)
    : active(other.active), loops(other.loops), fps(other.fps), current(other.current), first(other.first),
      last(other.last), name(other.name), frameCount(other.frameCount), groupCount(other.groupCount),
      frames(other.frames), markerIndices(other.markerIndices)
{
}

KaWarp::Frame* KaWarp::AnimData::currentFrame()
{
    // A frame index outside the frames, such as a negative one, gives no frame.
    if (current < 0 || unsigned(current) >= frames.count())
        return nullptr;
    return &frames[unsigned(current)];
}

KaWarp::AnimData& KaWarp::AnimData::operator=(const AnimData& other)
{
    active = other.active;
    loops = other.loops;
    fps = other.fps;
    current = other.current;
    first = other.first;
    last = other.last;
    name = other.name;
    frameCount = other.frameCount;
    groupCount = other.groupCount;
    frames = other.frames;
    markerIndices = other.markerIndices;
    return *this;
}

KaWarp::KaWarp()
    : m_loaded(false), m_stopRequested(false), m_active(false), m_staticColumns(0), m_staticRows(0),
      m_animColumns(0), m_animRows(0), m_pickColumns(0), m_pickRows(0), m_animationCount(0),
      m_markersEnabled(false), m_staticBlocksShown(true), m_frustumPlanes(), m_pressedExit(nullptr),
      m_pressedAnimation(nullptr)
{
}

KaWarp::~KaWarp()
{
    // Markers and their displays are deleted at once here and the list emptied, so the dropMarkers
    // call inside unload finds nothing to queue.
    for (KaWarpMarker* marker : m_markers) {
        KaWarp::MarkerDisplay* display = marker->display();
        delete marker;
        delete display;
    }
    m_markers.clear();
    unload();
    m_file.Close();
    // Only an active warp is connected to mouse presses.
    if (m_active)
        KaInputMgr::instance()->onMouseDownUnhandled().remove(this, &KaWarp::onMousePress);
}

void KaWarp::load(const KaString& path)
{
    const KaPath asked(path);
    // Asking again for the loaded path keeps everything, including the stop flag.
    if (m_loaded && asked == m_path)
        return;
    m_stopRequested = false;

    KaPath chosen = KaResourceManager::localizedPath(asked);
    // With no localized file, the file of the same name in an "en" folder beside it is tried.
    if (chosen.size() == 0)
        chosen = asked.directory() + "en/" + asked.fileName();

    m_file.Close();
    // A file that cannot be opened leaves the scene unloaded with the old path; since m_loaded is
    // false, asking for that path again retries.
    if (!m_file.Open_2(chosen, KaFile::ModeRead)) {
        unload();
        return;
    }
    m_path = asked;
    // The old scene goes only once the new file is open.
    unload();

    KaWarpDescription description;
    KaWarpReader reader(m_file, m_file.fileSize(), chosen, &m_stopRequested);
    // On a read failure the file is closed and the scene stays empty and not loaded.
    if (!reader.read(description)) {
        m_file.Close();
        return;
    }
    takeDescription(description);
    m_loaded = true;
}

void KaWarp::takeDescription(KaWarpDescription& description)
{
    m_formatName = description.formatName;
    m_staticColumns = description.staticColumns;
    m_staticRows = description.staticRows;
    m_animColumns = description.animColumns;
    m_animRows = description.animRows;
    m_pickColumns = description.pickColumns;
    m_pickRows = description.pickRows;
    m_animationCount = description.animationCount;
    m_staticBlocks = description.staticBlocks;
    m_animations = description.animations;
    description = KaWarpDescription();
}

void KaWarp::loadTexture(KaWarpBloc& block)
{
    // Once a picture has failed, the texture its block was left with is kept in m_emptyTexture and
    // given to every later block at a failed data offset, without reading again.
    if (!m_emptyTexture.isNull() && m_unreadablePictures.count(block.dataOffset()) != 0) {
        block.setTexture(m_emptyTexture);
        return;
    }
    if (block.LoadTexture(m_file, m_formatName))
        return;
    m_unreadablePictures.insert(block.dataOffset());
    m_emptyTexture = block.texture();
}

void KaWarp::releaseTextures()
{
    for (KaWarpBloc& block : m_staticBlocks)
        block.releaseTexture();
    for (AnimData& animation : m_animations) {
        for (Frame& frame : animation.frames) {
            for (KaWarpBloc& block : frame.blocks)
                block.releaseTexture();
        }
    }
}

void KaWarp::unload()
{
    releaseTextures();
    m_unreadablePictures.clear();
    m_emptyTexture = nullptr;
    m_staticBlocks.clear();
    m_staticColumns = 0;
    m_staticRows = 0;
    m_animations.clear();
    m_animationCount = 0;
    m_activeAnimations.clear();
    m_pressedAnimation = nullptr;
    clearDescription();
    m_loaded = false;
}

void KaWarp::clearDescription()
{
    m_linkedWarpPaths.clear();
    m_exits.clear();
    for (KaPickMesh* mesh : m_exitPickMeshes)
        delete mesh;
    m_exitPickMeshes.clear();
    m_pressedExit = nullptr;
    // Marker indices are cleared because dropMarkers below empties the marker list they index.
    for (AnimData& animation : m_animations)
        animation.markerIndices.clear();
    dropMarkers();
}

void KaWarp::update()
{
    // Inactive or without an open file: nothing is loaded or moved.
    if (!m_active || !m_file.IsOpen())
        return;
    computeFrustum();
    for (KaWarpBloc& block : m_staticBlocks) {
        // Static blocks load whether or not they are in view, but only while static blocks are
        // shown.
        if (m_staticBlocksShown && !block.hasTexture())
            loadTexture(block);
    }

    // Handlers of animationFinished may start, stop or unload animations: they run once every
    // animation has moved, on names copied out of the array.
    KaArray<KaString> finished;
    for (AnimData& animation : m_animations) {
        const int32_t before = animation.current;
        if (advance(animation))
            finished.append(animation.name);
        // When the frame changed, the frame left behind gives up its textures, so each animation
        // keeps textures for at most its current frame.
        if (animation.current != before && before >= 0 && unsigned(before) < animation.frames.count()) {
            for (KaWarpBloc& block : animation.frames[unsigned(before)].blocks)
                block.releaseTexture();
        }
        // Every animation with a valid current frame loads here, active or not, but only its
        // blocks inside the frustum.
        if (Frame* frame = animation.currentFrame()) {
            for (KaWarpBloc& block : frame->blocks) {
                if (!block.hasTexture() && isInFrustum(block))
                    loadTexture(block);
            }
        }
    }
    for (const KaString& name : static_cast<const KaArray<KaString>&>(finished))
        animationFinished.call(name);
}

bool KaWarp::advance(AnimData& animation)
{
    // An animation with loops 0, a single frame or no frames stays where it is.
    if (animation.loops == 0 || animation.frameCount == 1 || animation.frames.count() == 0)
        return false;
    const int64_t length = int64_t(animation.last) - int64_t(animation.first);
    if (length <= 0)
        return false;
    const int64_t elapsed = animation.timer.timeElapsed();
    // Frames due since the timer started: fps 15 with 2,000,000 elapsed gives 30 frames.
    const int64_t frames = int64_t(double(elapsed) * double(animation.fps) / 1000000.0);
    const int64_t completed = frames / length;
    int64_t position = int64_t(animation.first) + frames;
    bool done = false;
    // Negative loops never finish. With first 0, last 10 and loops 2, 30 frames make 3 completed
    // passes, so the animation finishes and parks on frame 9; with loops -1 it shows frame 30 % 10
    // = 0.
    if (animation.loops > 0 && completed >= animation.loops) {
        // Zeroing loops makes later calls return at once, so the parked frame stays current.
        animation.loops = 0;
        position = int64_t(animation.last) - 1;
        done = true;
    }
    animation.current = int32_t(animation.first + (position - animation.first) % length);
    return done;
}

void KaWarp::computeFrustum()
{
    KaQuaternion rotation = m_camera.rotation();
    const KaMatrix4x4 m = rotation.toMatrix() * m_camera.perspectiveMatrix();
    const float* e = m.data();
    // Each pair of planes adds and subtracts one of the first three four-value groups of the
    // matrix to the fourth group, giving opposite planes for each of the three axes. Dividing by
    // the normal's length scales every plane alike, and a zero length is bumped to avoid dividing
    // by zero.
    for (int i = 0; i < 6; ++i) {
        const int column = i / 2;
        const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        float* plane = m_frustumPlanes[i];
        for (int k = 0; k < 4; ++k)
            plane[k] = e[12 + k] + sign * e[4 * column + k];
        float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        if (length == 0.0f)
            length = 1e-8f;
        for (int k = 0; k < 4; ++k)
            plane[k] /= length;
    }
}

bool KaWarp::triangleInFrustum(const KaVector3f32& a, const KaVector3f32& b, const KaVector3f32& c) const
{
    for (const float* plane : m_frustumPlanes) {
        bool someInside = false;
        for (const KaVector3f32* v : {&a, &b, &c}) {
            // The positive side counts as inside; a triangle is rejected only when all three
            // corners lie outside one plane, so some triangles just outside are still kept.
            if (plane[0] * v->x + plane[1] * v->y + plane[2] * v->z + plane[3] > 0.0f) {
                someInside = true;
                break;
            }
        }
        if (!someInside)
            return false;
    }
    return true;
}

bool KaWarp::isInFrustum(const KaWarpBloc& block) const
{
    // The block's quad is tested as the triangles 0-1-3 and 1-2-3; either one in view keeps the
    // block.
    return triangleInFrustum(block.vertex(0), block.vertex(1), block.vertex(3)) ||
           triangleInFrustum(block.vertex(1), block.vertex(2), block.vertex(3));
}

void KaWarp::render()
{
    const KaVector3f32 s = scale();
    // A zero scale on any axis or a fully transparent colour draws nothing.
    if (!m_active || s.x == 0.0f || s.y == 0.0f || s.z == 0.0f || color().a == 0)
        return;
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    renderer->setMatrixMode(KaRenderer::Projection);
    // Both matrix stacks are saved before the camera's matrices are applied and restored at the
    // end in reverse order, with the third push matched by the first pop.
    glPushMatrix();
    renderer->setMatrixMode(KaRenderer::ModelView);
    glPushMatrix();
    m_camera.applyProjection();
    m_camera.applyTransformation();
    renderer->disableZBuffer();
    glPushMatrix();

    // Static blocks are drawn without a frustum test; animation blocks only when in view.
    if (m_staticBlocksShown) {
        for (KaWarpBloc& block : m_staticBlocks)
            block.render();
    }
    // Only animations in the active list draw, in that list's order.
    for (AnimData* animation : m_activeAnimations) {
        Frame* frame = animation->currentFrame();
        if (!frame)
            continue;
        for (KaWarpBloc& block : frame->blocks) {
            if (isInFrustum(block))
                block.render();
        }
    }
    // Markers are placed on every render, after the camera has been applied.
    for (KaWarpMarker* marker : m_markers)
        placeWarpMarker(*marker->display(), m_camera);

    renderer->color(1.0f, 1.0f, 1.0f, 1.0f);
    glPopMatrix();
    renderer->enableZBuffer();
    renderer->color(1.0f, 1.0f, 1.0f, 1.0f);
    renderer->setMatrixMode(KaRenderer::Projection);
    glPopMatrix();
    renderer->setMatrixMode(KaRenderer::ModelView);
    glPopMatrix();
}

void KaWarp::updateCamera()
{
    const KaVector3f32 size = KaMainWindow::instance()->size();
    setViewportSize(size);
    KaQuaternion orientation = rotation();
    orientation.normalize();
    m_camera.orientation = orientation;
}

void KaWarp::setViewportSize(const KaVector3f32& size)
{
    m_camera.kind = KaCamera::Perspective;
    // The size is truncated to whole pixels.
    m_camera.setViewport(uint32_t(int(size.x)), uint32_t(int(size.y)));
    m_camera.nearPlane = kNearPlane;
    m_camera.farPlane = kFarPlane;
}

void KaWarp::setFieldOfView(float degrees)
{
    // 90 degrees gives about 1.5708 radians.
    m_camera.fov = degrees * kPi / 180.0f;
}

void KaWarp::setCameraRotation(const KaQuaternion& rotation)
{
    m_camera.setRotation(rotation);
}

void KaWarp::setActive(bool active, bool dropMarkers)
{
    // Repeating the same state does nothing, so the press handler is never added twice.
    if (active == m_active)
        return;
    m_active = active;
    KaSignal0Param& presses = KaInputMgr::instance()->onMouseDownUnhandled();
    if (active) {
        presses.add(this, &KaWarp::onMousePress, 0.0f);
        return;
    }
    // Markers go only when deactivating and asked to.
    if (dropMarkers)
        this->dropMarkers();
    presses.remove(this, &KaWarp::onMousePress);
}

void KaWarp::stopAll()
{
    // Animations keep their frame and loops; marker buttons are hidden without touching their
    // visible flag, so applyMarkerShowing can show them again.
    m_activeAnimations.clear();
    for (AnimData& animation : m_animations)
        animation.active = false;
    for (KaWarpMarker* marker : m_markers)
        marker->display()->button.setVisible(false);
}

KaWarp::AnimData* KaWarp::animation(const KaString& name)
{
    for (AnimData& animation : m_animations) {
        if (animation.name == name)
            return &animation;
    }
    return nullptr;
}

bool KaWarp::hasAnimation(const KaString& name)
{
    return animation(name) != nullptr;
}

void KaWarp::show(AnimData& animation, bool pickable)
{
    animation.active = true;
    // The active list holds each animation at most once.
    if (!m_activeAnimations.find(&animation))
        m_activeAnimations.append(&animation);
    for (Frame& frame : animation.frames)
        frame.pickMesh.setEnabled(pickable);
}

bool KaWarp::validRange(const AnimData& animation, int first, int last) const
{
    // A valid range is 0 <= first < last <= frame count; with 10 frames, 3 to 10 passes and 3 to
    // 11 is logged.
    if (first >= 0 && first < last && int64_t(last) <= int64_t(animation.frames.count()))
        return true;
    logMessage("[KaWarp] The frames %d to %d are not a range of the animation %s, which has %u frames.\n", first,
               last, logValue(animation.name).c_str(), animation.frames.count());
    return false;
}

void KaWarp::startAnimation(const KaString& name, int loops, bool pickable)
{
    bool found = false;
    // Every animation of that name is started, while animation() returns only the first.
    for (AnimData& animation : m_animations) {
        if (animation.name != name)
            continue;
        found = true;
        // An animation without frames fails here and is logged.
        if (!validRange(animation, 0, int(animation.frames.count())))
            continue;
        show(animation, pickable);
        animation.loops = loops;
        animation.timer.reset();
        animation.timer.start();
        animation.first = 0;
        animation.last = int32_t(animation.frames.count());
    }
    if (!found)
        logUnknownAnimation(name);
}

void KaWarp::startAnimationPart(const KaString& name, int loops, int first, int last, bool pickable)
{
    bool found = false;
    for (AnimData& animation : m_animations) {
        if (animation.name != name)
            continue;
        found = true;
        // A negative last counts from the end: with 10 frames, last -2 becomes 8, so frames first
        // to 7 play.
        const int end = last < 0 ? last + int(animation.frames.count()) : last;
        if (!validRange(animation, first, end))
            continue;
        show(animation, pickable);
        animation.loops = loops;
        animation.timer.reset();
        animation.timer.start();
        animation.first = first;
        animation.last = end;
    }
    if (!found)
        logUnknownAnimation(name);
}

void KaWarp::setAnimationFrame(int frame, const KaString& name, bool pickable)
{
    bool found = false;
    for (AnimData& animation : m_animations) {
        if (animation.name != name)
            continue;
        found = true;
        // A negative frame counts from the end: -1 is the last frame.
        if (frame < 0)
            frame += int(animation.frames.count());
        if (!validRange(animation, frame, frame + 1))
            continue;
        animation.current = frame;
        show(animation, pickable);
        // Negative loops keep advance running, but over a one-frame range current always stays on
        // that frame, since (position - first) % 1 is 0.
        animation.loops = -1;
        animation.first = frame;
        animation.last = frame + 1;
    }
    if (!found)
        logUnknownAnimation(name);
}

void KaWarp::putObject(const KaString& name, bool pickable)
{
    bool found = false;
    for (AnimData& animation : m_animations) {
        // Only single-frame animations are objects; the name of a longer animation is logged as an
        // unknown object.
        if (animation.name != name || animation.frameCount != 1 || animation.frames.count() != 1)
            continue;
        found = true;
        animation.current = 0;
        show(animation, pickable);
    }
    if (!found)
        logUnknownObject(name);
}

bool KaWarp::answersClicksAs(const KaString& name)
{
    for (AnimData& animation : m_animations) {
        Frame* frame = animation.currentFrame();
        // Matched against the pick mesh's name, which need not be the animation's name.
        if (animation.active && frame && frame->pickMesh.isEnabled() && frame->pickMesh.name() == name)
            return true;
    }
    return false;
}

void KaWarp::removeObject(const KaString& name)
{
    bool found = false;
    for (AnimData& animation : m_animations) {
        if (animation.name != name)
            continue;
        found = true;
        animation.current = 0;
        animation.active = false;
        unsigned index;
        // The last active animation takes the freed slot, which changes the drawing order.
        if (m_activeAnimations.find(&animation, &index))
            m_activeAnimations.removeAtSwapLast(index);
        for (Frame& frame : animation.frames)
            frame.pickMesh.setEnabled(false);
    }
    if (!found)
        logUnknownObject(name);
}

void KaWarp::addExit(const ExitData& exit)
{
    KaPickMesh* mesh = new KaPickMesh;
    m_linkedWarpPaths.pushBack(KaPath(exit.pickName));
    mesh->setName(exit.pickName);
    // Two triangles per block: block i fills triangles 2i and 2i + 1.
    mesh->setTriangleCount(2 * exit.blocks.count());
    unsigned i = 0;
    for (const ExitBlock& block : exit.blocks) {
        // A grid without cells has no cell to pick: its quad collapses to the origin.
        const bool onGrid = block.columns > 0 && block.rows > 0;
        buildPickQuad(block.x, block.y, onGrid ? block.face : KaWarpFormat::kNoFace, 2 * i, *mesh, block.columns,
                      block.rows);
        ++i;
    }
    m_exitPickMeshes.pushBack(mesh);
    // Only when the index names an existing marker does it get the first marker picture, kept
    // hidden until setMarker.
    if (KaWarpMarker* exitMarker = marker(exit.markerIndex)) {
        MarkerDisplay& display = *exitMarker->display();
        display.button.load("2D/Menus/InGame/Marker_0.png", "2D/Menus/InGame/Marker_0_over.png", "");
        display.visible = false;
        applyMarkerShowing(display);
        display.placementDepth = kHiddenMarkerDepth;
    }
    m_exits.pushBack(exit);
}

KaWarp::ExitData* KaWarp::findExit(const KaString& name, bool exact)
{
    // Without exact the pick-name prefix is added, so "Hall" finds the exit picked as "3D\Hall".
    const KaString wanted = exact ? name : "3D\\" + name;
    for (ExitData& exit : m_exits) {
        if (exit.pickName == wanted)
            return &exit;
    }
    return nullptr;
}

void KaWarp::bindMarker(const KaString& name, unsigned markerIndex)
{
    // A name without an animation leaves the marker unbound, with no log.
    if (AnimData* owner = animation(name))
        owner->markerIndices.append(markerIndex);
}

void KaWarp::cursorRay(KaVector3f32& origin, KaVector3f32& direction)
{
    KaInputMgr* input = KaInputMgr::instance();
    const KaVector2s32 position = input->mousePosition(0);
    const KaVector3f32 scale = input->scale();
    // The cursor is divided by the input scale and truncated before the ray is cast.
    const int x = int(float(position.x) / scale.x);
    const int y = int(float(position.y) / scale.y);
    m_camera.getRay(float(x), float(y), origin, direction);
}

bool KaWarp::onMousePress()
{
    KaVector3f32 origin, direction;
    cursorRay(origin, direction);
    // Both are cleared on every press so a release never matches an older press.
    m_pressedAnimation = nullptr;
    m_pressedExit = nullptr;
    // The first animation in array order whose current enabled pick mesh is hit wins, whatever its
    // distance; exits are tested only when none is.
    for (AnimData& animation : m_animations) {
        Frame* frame = animation.currentFrame();
        KaVector3f32 hit;
        float distance = 0.0f;
        if (!frame || !frame->pickMesh.isEnabled() || !frame->pickMesh.intersect(origin, direction, hit, distance))
            continue;
        // The marker buttons disabled belong to the animation named by the pick mesh, which may
        // differ from the one hit.
        if (AnimData* owner = this->animation(frame->pickMesh.name()))
            disableMarkerButtons(owner->markerIndices);
        m_pressedAnimation = &animation;
        return false;
    }
    KaPickMesh* mesh = KaPickMesh::findPicked(origin, direction, m_exitPickMeshes, kLargestFloat, 0.0f);
    if (!mesh)
        return false;
    if (ExitData* exit = findExit(mesh->name(), true)) {
        // The exit's marker button stays disabled until resetMarkerButtons.
        if (KaWarpMarker* exitMarker = marker(exit->markerIndex))
            exitMarker->display()->button.setEnable(false);
    }
    m_pressedExit = mesh;
    return false;
}

void KaWarp::handleClick()
{
    KaVector3f32 origin, direction;
    cursorRay(origin, direction);
    // Cleared before objectHit fires, so nothing pressed outlives this release.
    AnimData* pressedAnimation = m_pressedAnimation;
    KaPickMesh* pressedExit = m_pressedExit;
    m_pressedAnimation = nullptr;
    m_pressedExit = nullptr;
    // objectHit's handlers may change or replace the scene: it fires last.
    if (pressedAnimation) {
        Frame* frame = pressedAnimation->currentFrame();
        KaVector3f32 hit;
        float distance = 0.0f;
        // The release must hit the same animation's current enabled pick mesh; a release elsewhere
        // falls through to the exits.
        if (frame && frame->pickMesh.isEnabled() && frame->pickMesh.intersect(origin, direction, hit, distance)) {
            objectHit.call(frame->pickMesh.name());
            return;
        }
    }
    KaPickMesh* mesh = KaPickMesh::findPicked(origin, direction, m_exitPickMeshes, kLargestFloat, 0.0f);
    // An exit fires only when the release picks the mesh that was pressed.
    if (mesh && mesh == pressedExit)
        objectHit.call(mesh->name());
}

void KaWarp::setColor(const KaColor& color)
{
    Ka3DObject2::setColor(color);
    // Alpha 0 to 255 becomes opacity 0 to 1; 128 gives about 0.502.
    setMarkersOpacity(float(color.a) / 255.0f);
}

KaWarpMarker* KaWarp::marker(int64_t index)
{
    // Takes a 64-bit index so that both negative values and any unsigned index compare without
    // wrapping.
    if (index < 0 || index >= int64_t(m_markers.count()))
        return nullptr;
    return m_markers[unsigned(index)];
}

void KaWarp::disableMarkerButtons(const KaArray<unsigned>& indices)
{
    for (unsigned index : indices) {
        if (KaWarpMarker* bound = marker(index))
            bound->display()->button.setEnable(false);
    }
}

KaWarp::MarkerDisplay* KaWarp::addMarker(unsigned& index)
{
    MarkerDisplay* display = new MarkerDisplay;
    KaWarpMarker* marker = new KaWarpMarker;
    marker->setDisplay(display);
    // Every marker click is forwarded as objectHit.
    marker->clicked.add(this, &KaWarp::onMarkerClicked, 0.0f);
    // The index is the marker's position in m_markers and stays valid until dropMarkers empties
    // it.
    index = m_markers.count();
    m_markers.append(marker);
    return display;
}

void KaWarp::dropMarkers()
{
    for (KaWarpMarker* marker : m_markers) {
        KaWarp::MarkerDisplay* display = marker->display();
        display->button.setVisible(false);
        marker->clicked.remove(this, &KaWarp::onMarkerClicked);
        // Deletion is queued here, unlike the destructor's immediate delete.
        queueDeferredDeletion(marker);
        queueDeferredDeletion(display);
    }
    m_markers.clear();
}

void KaWarp::applyMarkerShowing(MarkerDisplay& display)
{
    // A marker shows only when it is both visible and enabled.
    display.button.setVisible(display.visible && display.enabled);
}

void KaWarp::setMarkersEnabled(bool enabled)
{
    // The flag is kept so the scene description's load can apply it again to the markers it adds.
    m_markersEnabled = enabled;
    for (KaWarpMarker* marker : m_markers) {
        marker->display()->enabled = enabled;
        applyMarkerShowing(*marker->display());
    }
}

void KaWarp::resetMarkerButtons()
{
    for (KaWarpMarker* marker : m_markers)
        marker->display()->button.setEnable(true);
}

void KaWarp::setMarkersOpacity(float opacity)
{
    for (KaWarpMarker* marker : m_markers)
        marker->display()->button.setOpacity(opacity);
}

bool KaWarp::onMarkerClicked(KaString name)
{
    objectHit.call(name);
    return false;
}

void KaWarp::setMarker(const KaString& name, int picture, int index)
{
    KaWarpMarker* chosen = nullptr;
    // Exits are searched first, with the pick-name prefix, so an exit and an animation of the same
    // name resolve to the exit.
    const ExitData* exit = findExit(name, false);
    if (exit) {
        chosen = marker(exit->markerIndex);
    } else if (AnimData* owner = animation(name)) {
        // An index outside the animation's bound markers is logged.
        if (index < 0 || unsigned(index) >= owner->markerIndices.count()) {
            logMessage("[KaWarp::setMarker] The animation %s has no marker %d.\n", logValue(name).c_str(), index);
            return;
        }
        chosen = marker(owner->markerIndices[unsigned(index)]);
    }
    if (!chosen)
        return;
    MarkerDisplay& display = *chosen->display();
    // -1 only hides the marker and keeps its picture and name.
    if (picture == -1) {
        display.visible = false;
        applyMarkerShowing(display);
        return;
    }
    // An exit's marker carries the exit's pick name, so its click reports the same name as picking
    // the exit itself.
    chosen->setName(exit ? "3D\\" + name : name);
    char up[64];
    char over[64];
    // Picture 3 loads Marker_3.png and Marker_3_over.png; the over picture serves for the third
    // state too.
    std::snprintf(up, sizeof up, "2D/Menus/InGame/Marker_%d.png", picture);
    std::snprintf(over, sizeof over, "2D/Menus/InGame/Marker_%d_over.png", picture);
    display.button.load(up, over, over);
    display.button.upSprite.setFrameStrip(kMarkerFramesPerSecond);
    display.button.upSprite.play();
    const KaVector3f32 frame = display.button.upSprite.size();
    // The clickable area takes the up sprite's size as read after the strip is set.
    display.button.button.setSize(KaVector3f32(frame.x, frame.y, 0.0f));
    display.visible = true;
    applyMarkerShowing(display);
}

void placeWarpMarker(KaWarp::MarkerDisplay& display, KaCamera& camera)
{
    if (!display.visible)
        return;
    const KaVector3f32 projected = camera.projectPoint(display.position);
    const KaVector3f32 picture = display.button.upSprite.size();
    // A point whose projected z is not at least 1, NaN included, moves the button past the
    // top-left corner by its own size.
    if (!(projected.z >= 1.0f)) {
        display.button.setPosition(KaVector3f32(-picture.x, -picture.y, display.placementDepth));
        return;
    }
    KaVector3f32 axis;
    float angle = 0.0f;
    camera.orientation.toAxisAngle(axis, angle);
    float width = float(camera.viewportWidth);
    float height = float(camera.viewportHeight);
    // Any rotation about z swaps the viewport's width and height before scaling.
    if (axis.z * angle != 0.0f)
        std::swap(width, height);
    const float sx = kLogicalWidth / width;
    // A 960 x 640 viewport gives 0.5 on both axes; after a swap, 640 x 960 gives 0.75 and about
    // 0.333.
    const float sy = kLogicalHeight / height;
    // The position is the picture's corner: scaling about that corner keeps the picture's
    // middle on the projected point whatever the window size.
    display.button.setScaleCenter(KaVector3f32(0.0f, 0.0f, 0.0f));
    display.button.setScale(KaVector3f32(sx, sy, 1.0f));
    // With projected (200, 100), a 32 x 32 picture and scales of 0.5, the corner lands at (92,
    // 42).
    display.button.setPosition(KaVector3f32(sx * (projected.x - picture.x / 2.0f), sy * (projected.y - picture.y / 2.0f),
                                            display.placementDepth));
}

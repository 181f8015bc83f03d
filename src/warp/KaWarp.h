#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaBufferedFile.h"
#include "foundation/KaList.h"
#include "foundation/KaPath.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "foundation/KaTimer.h"
#include "foundation/KaVector3f32.h"
#include "media/Ka3DObject2.h"
#include "media/KaCamera.h"
#include "media/KaPickMesh.h"
#include "ui/KaSpriteButton.h"
#include "warp/KaWarpBloc.h"

#include <cstdint>
#include <unordered_set>

class KaWarpDescription;
class KaWarpMarker;

// One panoramic scene: a cube of textured blocks around the eye, read from a scene file,
// with animations and objects drawn over it as frames of further blocks, seen through the
// scene's own perspective camera. The scene file stays open after loading, so block pictures
// are read from it only when they come into view; it is read through a buffered file, whose
// own thread brings it into memory, so that a block's many small reads stay out of the kernel.
// Clicks on animations, objects, markers and exits come out of objectHit as names. Main thread
// only.
class KaWarp : public Ka3DObject2
{
public:
    // One frame of an animation: the blocks drawn over the static ones, and the pick mesh
    // named after the animation whose enabled flag says whether the frame can be clicked.
    struct Frame
    {
        Frame() = default;
        Frame(const Frame& other);
        Frame& operator=(const Frame& other);

        uint32_t blockCount = 0;
        KaArray<KaWarpBloc> blocks;
        KaPickMesh pickMesh;
    };

    // One animation; an object is an animation of exactly one frame. A copy starts with a
    // stopped timer of its own.
    struct AnimData
    {
        AnimData() = default;
        AnimData(const AnimData& other);
        AnimData& operator=(const AnimData& other);

        // The frame shown, or null for an animation without frames.
        Frame* currentFrame();

        bool active = false;
        // Cycles to play: -1 endless, 0 not advanced, n > 0 that many complete cycles.
        int32_t loops = 0;
        float fps = 15.0f;
        int32_t current = 0;
        // The played range [first, last).
        int32_t first = 0;
        int32_t last = 1;
        KaTimer timer;
        KaString name;
        uint32_t frameCount = 0;
        uint8_t groupCount = 0;
        KaArray<Frame> frames;
        KaArray<unsigned> markerIndices;
    };

    // One cell of an exit's pick mesh: cell (x, y) of a face cut into columns × rows.
    struct ExitBlock
    {
        uint32_t face = 0;
        uint32_t columns = 0;
        uint32_t rows = 0;
        uint32_t x = 0;
        uint32_t y = 0;
    };

    // One exit to a linked scene, as the scene description declares it.
    struct ExitData
    {
        static constexpr int32_t kNoMarker = -1;

        KaString name;
        // "3D\\" + the linked scene's name; also the name of the exit's pick mesh.
        KaString pickName;
        float angleX = 0.0f;
        float angleY = 0.0f;
        // The exit's marker in the scene's marker array, or kNoMarker.
        int32_t markerIndex = kNoMarker;
        KaList<ExitBlock> blocks;
    };

    // What a marker shows: its button, placed over the projection of its point. A marker is
    // shown when its display is visible and the scene's markers are enabled.
    // The placement depth every marker is created with.
    static constexpr float kHiddenMarkerDepth = -999.0f;

    struct MarkerDisplay : public KaObject
    {
        bool visible = true;
        // A copy of the scene's markersEnabled.
        bool enabled = false;
        KaVector3f32 position;
        KaSpriteButton button;
        // The z of the button's screen position.
        float placementDepth = kHiddenMarkerDepth;
    };

    KaWarp();
    ~KaWarp() override;

    // Reads the scene file's description (not its pictures) and keeps the file open. The same
    // path already loaded is not read again. A file found neither at the path nor in its
    // language or "en" sub-folder, or a damaged file, leaves the scene empty and not loaded.
    void load(const KaString& path);
    // Drops the textures, blocks, animations, the drawing list, exits and markers, and clears
    // the loaded flag. The file stays open.
    void unload();
    // Forgets what a scene description added: exits, their linked scenes, and the markers with
    // their bindings to animations (deleted at the end of the frame). Reading the description
    // again then gives the scene the same exits and markers, not a second set.
    void clearDescription();
    // Drops the texture of every static block and of every block of every frame.
    void releaseTextures();

    // Once a frame while active: recomputes the view frustum, loads the static textures and
    // those of the visible blocks of every animation's current frame, and advances the
    // animations by their timers. Finished animations are announced after all have moved.
    void update();
    // Draws the cube, then the active animations' visible blocks in list order, through the
    // scene camera without depth, then places the markers. Nothing while inactive, scaled to
    // nothing or fully transparent.
    virtual void render();

    // Perspective camera over the main window's drawing surface, oriented by the scene's own
    // rotation, planes 1 and 4096; the field of view is kept.
    void updateCamera();
    void setViewportSize(const KaVector3f32& size);
    void setFieldOfView(float degrees);
    void setCameraRotation(const KaQuaternion& rotation);
    // A scene whose static blocks are off draws (and reads the pictures of) only its
    // animations, over whatever was drawn before it.
    void setStaticBlocksShown(bool shown) { m_staticBlocksShown = shown; }
    bool staticBlocksShown() const { return m_staticBlocksShown; }
    KaCamera& camera() { return m_camera; }

    // An active scene takes the presses no widget consumed. Becoming inactive with dropMarkers
    // deletes the markers (at the end of the frame).
    void setActive(bool active, bool dropMarkers);
    bool isActive() const { return m_active; }
    // Takes every animation off the drawing list and hides every marker.
    void stopAll();

    // Each acts on every animation of that name, in file order; an unknown name is logged.
    // Ranges must lie within the animation's frames and be non-empty, or they are refused
    // with a log line.
    void startAnimation(const KaString& name, int loops, bool pickable);
    // A negative last counts from the end.
    void startAnimationPart(const KaString& name, int loops, int first, int last, bool pickable);
    // Shows one frame for good; a negative frame counts from the end.
    void setAnimationFrame(int frame, const KaString& name, bool pickable);
    // Shows a one-frame animation.
    void putObject(const KaString& name, bool pickable);
    // Takes an animation off the drawing list (the last entry moves into its place).
    void removeObject(const KaString& name);
    AnimData* animation(const KaString& name);
    // Whether a shown thing answers a click under the name objectHit gives (its current frame's
    // pick mesh is enabled).
    bool answersClicksAs(const KaString& name);
    bool hasAnimation(const KaString& name);

    // Adds an exit with its pick mesh (and hidden marker) and remembers its linked scene.
    void addExit(const ExitData& exit);
    // The first exit whose pick name is name (exact) or "3D\\" + name; null when none.
    ExitData* findExit(const KaString& name, bool exact);
    // Binds a marker to the first animation of that name, when there is one.
    void bindMarker(const KaString& name, unsigned markerIndex);

    // A new marker of the scene, with its index in the marker array.
    MarkerDisplay* addMarker(unsigned& index);
    // Gives the marker of an exit (name without "3D\\") or the index-th marker of an
    // animation the picture "2D/Menus/InGame/Marker_<picture>.png" and shows it; picture -1
    // hides it. Indices outside the animation's markers are refused with a log line.
    void setMarker(const KaString& name, int picture, int index);
    void setMarkersEnabled(bool enabled);
    bool markersEnabled() const { return m_markersEnabled; }
    // Shows the marker when its display is visible and enabled, hides it otherwise.
    void applyMarkerShowing(MarkerDisplay& display);
    // Lets every marker's button react again.
    void resetMarkerButtons();
    void setMarkersOpacity(float opacity);
    // Fires objectHit with the clicked marker's name; lets the click go on.
    bool onMarkerClicked(KaString name);
    KaArray<KaWarpMarker*>& markers() { return m_markers; }

    // Remembers what the ray through the cursor hits: the first pickable animation in file
    // order, else the last exit hit. Always false, so the press goes on.
    bool onMousePress();
    // The release of a click: fires objectHit when the ray still hits what was pressed.
    void handleClick();

    // Stores the colour and passes its alpha (0 to 1) to every marker.
    void setColor(const KaColor& color) override;

    bool isLoaded() const { return m_loaded; }
    const KaPath& path() const { return m_path; }
    KaBufferedFile& file() { return m_file; }
    bool isStopRequested() const { return m_stopRequested; }
    // Asks a load in progress to stop where it stands; what it read stays.
    void requestStop() { m_stopRequested = true; }

    const KaString& formatName() const { return m_formatName; }
    uint32_t staticColumns() const { return m_staticColumns; }
    uint32_t staticRows() const { return m_staticRows; }
    uint32_t animColumns() const { return m_animColumns; }
    uint32_t animRows() const { return m_animRows; }
    uint32_t pickColumns() const { return m_pickColumns; }
    uint32_t pickRows() const { return m_pickRows; }
    uint32_t animationCount() const { return m_animationCount; }
    KaArray<KaWarpBloc>& staticBlocks() { return m_staticBlocks; }
    KaArray<AnimData>& animations() { return m_animations; }
    KaArray<AnimData*>& activeAnimations() { return m_activeAnimations; }
    KaList<ExitData>& exits() { return m_exits; }
    KaList<KaPickMesh*>& exitPickMeshes() { return m_exitPickMeshes; }
    const KaList<KaPath>& linkedWarpPaths() const { return m_linkedWarpPaths; }
    KaPickMesh* pressedExit() const { return m_pressedExit; }
    AnimData* pressedAnimation() const { return m_pressedAnimation; }
    // The six planes (a, b, c, d) of the last update's view frustum.
    const float (&frustumPlanes() const)[6][4] { return m_frustumPlanes; }
    // Whether a triangle of the block lies at least partly inside the last update's frustum.
    bool isInFrustum(const KaWarpBloc& block) const;

    // Fired with the name of what was clicked.
    KaSignal1Param<KaString> objectHit;
    // Fired with an animation's name when it has played its last cycle.
    KaSignal1Param<const KaString&> animationFinished;

private:
    void takeDescription(KaWarpDescription& description);
    // Gives the block its texture. A picture that could not be read is read (and logged) once
    // while the scene stays loaded: blocks of its data offset then take the empty texture.
    void loadTexture(KaWarpBloc& block);
    void computeFrustum();
    bool triangleInFrustum(const KaVector3f32& a, const KaVector3f32& b, const KaVector3f32& c) const;
    // Moves the animation on by its timer; true when it has just played its last cycle.
    bool advance(AnimData& animation);
    // Marks the animation drawn and sets every frame's pick mesh as pickable says.
    void show(AnimData& animation, bool pickable);
    // The range's checks, logged; true when [first, last) lies within the animation's frames.
    bool validRange(const AnimData& animation, int first, int last) const;
    // The marker at index, or null past the end of the marker array.
    KaWarpMarker* marker(int64_t index);
    // Stops the buttons of the markers at those indices from reacting.
    void disableMarkerButtons(const KaArray<unsigned>& indices);
    // Hides every marker and hands markers and displays over for deletion at the end of the
    // frame (a marker's own click may be running).
    void dropMarkers();
    // The ray from the scene camera through the input manager's pointer 0.
    void cursorRay(KaVector3f32& origin, KaVector3f32& direction);

    bool m_loaded;
    KaPath m_path;
    KaBufferedFile m_file;
    bool m_stopRequested;
    bool m_active;
    KaString m_formatName;
    uint32_t m_staticColumns;
    uint32_t m_staticRows;
    uint32_t m_animColumns;
    uint32_t m_animRows;
    uint32_t m_pickColumns;
    uint32_t m_pickRows;
    uint32_t m_animationCount;
    KaArray<KaWarpBloc> m_staticBlocks;
    KaArray<AnimData> m_animations;
    KaArray<AnimData*> m_activeAnimations;
    KaCamera m_camera;
    bool m_markersEnabled;
    bool m_staticBlocksShown;
    float m_frustumPlanes[6][4];
    KaList<ExitData> m_exits;
    KaList<KaPickMesh*> m_exitPickMeshes;
    KaList<KaPath> m_linkedWarpPaths;
    KaPickMesh* m_pressedExit;
    AnimData* m_pressedAnimation;
    KaArray<KaWarpMarker*> m_markers;
    std::unordered_set<uint32_t> m_unreadablePictures;
    KaIntrusivePtr<Ka3DTexture> m_emptyTexture;
};

// Puts the marker's button over the projection of its point on the 480 × 320 logical screen,
// keeping the picture's size in window pixels, or off the screen when the projected depth is
// below 1 (the camera's projection gives depths of 1 and more to points behind the eye).
void placeWarpMarker(KaWarp::MarkerDisplay& display, KaCamera& camera);

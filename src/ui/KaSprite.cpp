/*
 * Draws a textured rectangle in the flat draw list. Load or setTexture picks the texture and sizes
 * the sprite to the picture minus its border. setFrameGrid or setFrameStrip switches to frame
 * mode, and play, playUpTo and stop drive a frame clock. render, called from the draw list,
 * advances the frame and draws through the renderer. setPosition files the sprite in the draw
 * list, keyed by its depth, and the destructor takes it out again. Frames are laid out down each
 * column of the texture, then across.
 */
#include "ui/KaSprite.h"

#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaResourceManager.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaUtils.h"
#include "media/KaImage.h"
#include "media/KaRenderer.h"
#include "ui/KaGlobalCamera.h"
#include "ui/KaMainWindow.h"
#include "ui/KaScreen.h"

#include <GL/gl.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace {

float whole(float v)
{
    // Rounds half up: 2.5 gives 3 and -2.5 gives -2; this keeps translations on whole pixels.
    return std::floor(v + 0.5f);
}

KaMainWindow* existingWindow()
{
    // The destructor checks the result for null before touching the draw list.
    return KaSingleton<KaMainWindow>::existingInstance();
}

} // namespace

KaSprite::KaSprite() : KaSprite(KaScreen::instance())
{
}

KaSprite::KaSprite(KaScreen* screen)
{
    // Opacity starts at 1, so the colour's alpha is used as it is.
    setOpacity(1.0f);
    Ka3DObject::setScreen(screen);
}

KaSprite::~KaSprite()
{
    Ka3DObject::setScreen(nullptr);
    // The sprite is removed only when a main window is still there; setPosition added it through
    // that window's list.
    if (KaMainWindow* window = existingWindow())
        window->drawList2D.remove(this, &KaSprite::render);
}

void KaSprite::Load(const KaString& path)
{
    // The old texture is dropped first, so a failed load leaves the sprite without one.
    texture = KaIntrusivePtr<Ka3DTexture>();
    const KaPath name = Ka3DTexture::resourceName(path);
    KaResourceManager* resources = KaResourceManager::instance();
    // A texture already registered under the picture's texture name is reused without reading the
    // picture.
    if (resources->exists(name)) {
        texture = resources->getResource<Ka3DTexture>(name);
    } else {
        KaIntrusivePtr<KaImage> picture = resources->getResource<KaImage>(path);
        if (!picture) {
            // The sprite keeps its size and visible flag in this case.
            logMessage("[KaSprite::Load] Le fichier %s est introuvable.\n", logValue(path).c_str());
            return;
        }
        setTexture(*picture);
    }
    // Only a successful load makes the sprite visible and resizes it.
    visible = true;
    takePictureSize();
}

void KaSprite::setTexture(const KaImage& picture)
{
    // Released first: a texture only this sprite held dies and is made again from the picture.
    texture = KaIntrusivePtr<Ka3DTexture>();
    texture = Ka3DTexture::shared(picture);
    takePictureSize();
}

void KaSprite::setTexture(const KaIntrusivePtr<Ka3DTexture>& made)
{
    texture = made;
    takePictureSize();
}

void KaSprite::takePictureSize()
{
    if (!texture)
        return;
    // Example: a 66 x 34 picture with a 1-texel border gives 64 x 32.
    const float w = float(texture->pictureWidth()) - 2.0f * float(texture->borderWidth());
    const float h = float(texture->pictureHeight()) - 2.0f * float(texture->borderHeight());
    setSize(KaVector3f32(w, h, 0.0f));
}

void KaSprite::unload()
{
    texture = KaIntrusivePtr<Ka3DTexture>();
    setSize(KaVector3f32(0.0f, 0.0f, 0.0f));
}

bool KaSprite::cutFrames(int32_t w, int32_t h, int32_t count, const char* caller)
{
    // Frames per column come from the texture's own height, not the picture's; for example, height
    // 256 and h 64 give 4.
    const uint32_t perColumn = texture && h > 0 ? texture->height() / uint32_t(h) : 0;
    // On refusal nothing is changed, so the sprite keeps its previous mode and frames.
    if (w <= 0 || count <= 0 || perColumn == 0) {
        logMessage("[KaSprite::%s] No frame of %d x %d fits in %s.\n", caller, int(w), int(h),
                   texture ? logValue(texture->name()).c_str() : "a sprite without picture");
        return false;
    }
    frameMode = true;
    // Cutting stops any play and shows frame 0; the last frame is count - 1.
    playing = false;
    currentFrame = 0;
    frameCount = count;
    firstFrame = 0;
    lastFrame = uint32_t(count - 1);
    frameWidth = w;
    frameHeight = h;
    framesPerColumn = perColumn;
    return true;
}

bool KaSprite::setFrameGrid(float frameWidthIn, float frameHeightIn, float fps, int loops, bool reversed)
{
    int32_t count = 0;
    if (texture && frameWidthIn > 0.0f && frameHeightIn > 0.0f) {
        // Rows and columns are counted on the picture size, border included; for example, a 200 x
        // 130 picture and 64 x 64 frames give 2 x 3 = 6 frames.
        const double rows = std::trunc(double(texture->pictureHeight()) / frameHeightIn);
        const double columns = std::trunc(double(texture->pictureWidth()) / frameWidthIn);
        count = truncateToInt32(rows * columns);
    }
    // Frame sizes are truncated to whole texels; a missing texture or a size of 0 leaves count at
    // 0, which means a refusal.
    if (!cutFrames(truncateToInt32(frameWidthIn), truncateToInt32(frameHeightIn), count, "setFrameGrid"))
        return false;
    setSize(KaVector3f32(frameWidthIn, frameHeightIn, 0.0f));
    framesPerSecond = fps;
    loopCount = loops;
    reverse = reversed;
    return true;
}

bool KaSprite::setFrameStrip(float fps)
{
    // Without a texture, cutFrames is called with zero sizes only to log the refusal.
    if (!texture)
        return cutFrames(0, 0, 8, "setFrameStrip");
    const float w = float(texture->pictureWidth()) - 2.0f * float(texture->borderWidth());
    // Example: an inner height of 256 gives eight frames 32 high.
    const float h = (float(texture->pictureHeight()) - 2.0f * float(texture->borderHeight())) / 8.0f;
    if (!cutFrames(truncateToInt32(w), truncateToInt32(h), 8, "setFrameStrip"))
        return false;
    setSize(KaVector3f32(w, h, 0.0f));
    framesPerSecond = fps;
    // A loop count of 0 plays without end; reverse makes render count the frames back from the
    // last.
    loopCount = 0;
    reverse = true;
    return true;
}

void KaSprite::play()
{
    playUpTo(uint32_t(frameCount - 1));
}

void KaSprite::playUpTo(uint32_t last)
{
    playing = true;
    firstFrame = 0;
    lastFrame = last;
    // The clock restarts, so playing always begins at frame 0 of the range.
    frameClock.start();
}

void KaSprite::stop()
{
    playing = false;
    // With reverse, render maps count - 1 back to index 0, so either way the sheet's first frame
    // shows.
    currentFrame = reverse ? uint32_t(frameCount - 1) : 0;
    frameClock.reset();
}

void KaSprite::setFrame(uint32_t n)
{
    currentFrame = n;
}

void KaSprite::readScaleCenter(const TiXmlElement& element, KaI3DObject& object)
{
    if (const TiXmlElement* center = element.FirstChildElement("scaleCenter")) {
        KaVector3f32 c = object.scaleCenter();
        center->QueryFloatAttribute("x", &c.x);
        center->QueryFloatAttribute("y", &c.y);
        center->QueryFloatAttribute("z", &c.z);
        object.setScaleCenter(c);
    }
}

void KaSprite::loadXML(const TiXmlElement& element, const KaString& folder)
{
    readScaleCenter(element, *this);
    // Attributes are handled in document order, with names compared case-insensitively. Load sets
    // visible to true, so a "visible" attribute only holds when it follows "file".
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
        if (strcasecmp(a->Name(), "file") == 0)
            Load(KaFile::RealPath(a->Value(), folder));
        else if (strcasecmp(a->Name(), "visible") == 0)
            visible = textFlag(a->Value());
    }
}

void KaSprite::setScreen(KaScreen* screen)
{
    Ka3DObject::setScreen(screen);
}

void KaSprite::setPosition(const KaVector3f32& position)
{
    Ka3DObject::setPosition(position);
    KaSignal0Param& drawList = KaSingleton<KaMainWindow>::instance()->drawList2D;
    drawList.remove(this, &KaSprite::render);
    // The depth is the z of the sprite's origin in world space, after its parents' transforms.
    const float z = worldTransformationMatrix().transform(KaVector3f32(0.0f, 0.0f, 0.0f)).z;
    // The priority is -z; removing first keeps the sprite from being filed twice.
    drawList.add(this, &KaSprite::render, -z);
}

void KaSprite::updateFrame()
{
    // The clock reading is taken as microseconds: 2,500,000 at 10 fps gives 25 frames.
    const double exact = double(frameClock.timeElapsed()) * double(framesPerSecond) / 1000000.0;
    // The value is clamped into uint32 range; a negative or NaN value gives 0.
    const uint32_t f = exact > 0.0 ? (exact < 4294967295.0 ? uint32_t(exact) : UINT32_MAX) : 0;
    currentFrame = f;
    // A range whose last frame is below its first counts as one frame.
    const uint64_t span = lastFrame >= firstFrame ? uint64_t(lastFrame) - firstFrame + 1 : 1;
    // The animation ends when f reaches loops x span - 1: 2 loops of 8 frames end at 15 and show
    // lastFrame.
    if (loopCount != 0 && int64_t(f) >= int64_t(loopCount) * int64_t(span) - 1) {
        playing = false;
        currentFrame = lastFrame;
        onFinished.call();
        return;
    }
    // Otherwise f wraps within the range: f 25 over 8 frames starting at 0 gives 1.
    currentFrame = uint32_t(firstFrame + f % span);
}

bool KaSprite::render()
{
    if (!texture || !visible)
        return false;
    // This holds the global camera for the whole draw; it ends when render returns.
    KaGlobalCameraDraw space;
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();

    // Only a playing animation advances; a stopped one keeps currentFrame.
    if (frameMode && playing)
        updateFrame();

    // The matrix is pushed so the transforms below stay local to this sprite; it is popped at the
    // end.
    glPushMatrix();
    if (KaI3DObject* above = parent())
        renderer->multiplyMatrix(above->worldTransformationMatrix());
    const KaVector3f32 at = position();
    renderer->translate(whole(at.x), whole(at.y), whole(at.z));
    const KaVector3f32 own = size();
    const float turn = rotation();
    // The rotation centre is a fraction of the size: centre (0.5, 0.5) on 64 x 32 turns about (32,
    // 16).
    if (turn != 0.0f) {
        const KaVector3f32 c = rotationCenter();
        renderer->translate(whole(own.x * c.x), whole(own.y * c.y), 0.0f);
        renderer->rotate(turn, 0.0f, 0.0f, 1.0f);
        renderer->translate(whole(-own.x * c.x), whole(-own.y * c.y), 0.0f);
    }
    const KaVector3f32 factor = scale();
    // Scaling leaves z alone and uses the scale centre the same way rotation uses its centre.
    if (factor.x != 1.0f || factor.y != 1.0f) {
        const KaVector3f32 c = scaleCenter();
        renderer->translate(whole(own.x * c.x), whole(own.y * c.y), 0.0f);
        renderer->scale(factor.x, factor.y, 1.0f);
        renderer->translate(whole(-own.x * c.x), whole(-own.y * c.y), 0.0f);
    }
    // Colour bytes become fractions, and the opacity multiplies only alpha.
    renderer->color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f * opacity());

    KaVector2s32 rectangle;
    KaVector2s32 offset;
    if (frameMode) {
        // In reverse, the index runs from the last frame down.
        const uint32_t index = reverse ? uint32_t(frameCount - 1) - currentFrame : currentFrame;
        // Column-major: with 4 frames per column and 64 x 32 frames, index 5 is column 1, row 1,
        // at offset (64, 32).
        offset = KaVector2s32(int32_t((index / framesPerColumn) * uint32_t(frameWidth)),
                              int32_t((index % framesPerColumn) * uint32_t(frameHeight)));
        rectangle = KaVector2s32(frameWidth, frameHeight);
    } else {
        // Outside frame mode, the rectangle is the sprite's truncated size, read from
        // sourceOffset.
        offset = sourceOffset;
        rectangle = KaVector2s32(truncateToInt32(own.x), truncateToInt32(own.y));
    }
    renderer->drawTexture(*texture, rectangle, offset);

    // The colour is reset to white so the next draw is not tinted by this one.
    renderer->color(1.0f, 1.0f, 1.0f, 1.0f);
    glPopMatrix();
    return false;
}

#pragma once

#include "foundation/KaColor.h"
#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "foundation/KaTimer.h"
#include "foundation/KaVector2s32.h"
#include "media/Ka3DObject.h"
#include "media/Ka3DTexture.h"

#include <cstdint>

class KaImage;
class TiXmlElement;

// A flat picture: one texture shown whole or as a frame animation cut from a sprite sheet,
// drawn through the global camera in the main window's flat draw list, far to near. A sprite
// enters the draw list when its position is first set. Textures are shared by name through
// the resource manager, so a picture shown by several sprites is uploaded once.
class KaSprite : public Ka3DObject {
public:
    // A sprite on the screen singleton.
    KaSprite();
    explicit KaSprite(KaScreen* screen);
    ~KaSprite() override;

    // Shows the picture at path whole and makes the sprite visible; a missing picture is
    // logged and leaves the sprite without texture.
    void Load(const KaString& path);
    // Shows the picture whole, through the texture registered under its name when there is one.
    void setTexture(const KaImage& picture);
    // Shows this texture whole (a null one shows nothing) and takes its picture's size.
    void setTexture(const KaIntrusivePtr<Ka3DTexture>& made);
    // Releases the texture; the size becomes 0.
    void unload();
    // Cuts the texture into frames of frameWidth x frameHeight, running down each column of
    // the power-of-two texture, then on to the next column; the sprite takes the size of one
    // frame and shows frame 0. A grid that yields no frame (no texture, frames larger than the
    // picture or the texture) is refused with a log line and the sprite stays as it was.
    bool setFrameGrid(float frameWidth, float frameHeight, float framesPerSecond, int loopCount, bool reverse);
    // The picture as 8 frames stacked vertically, played endlessly from the top.
    bool setFrameStrip(float framesPerSecond);
    // Plays every frame; a counted animation ends on its last frame and fires onFinished.
    void play();
    // Plays the frames from 0 to last.
    void playUpTo(uint32_t last);
    // Stops and shows the sheet's first frame; the next play starts from the beginning.
    void stop();
    // Shows frame n (sheets used as a set of pictures).
    void setFrame(uint32_t n);
    // Reads "file" (resolved against folder), "visible" and a "scaleCenter" child.
    void loadXML(const TiXmlElement& element, const KaString& folder);
    // Sets the object's scale centre from the element's "scaleCenter" child (x, y, z), keeping
    // the components it lacks or cannot read.
    static void readScaleCenter(const TiXmlElement& element, KaI3DObject& object);

    void setScreen(KaScreen* screen) override;
    // Moves the sprite and files it again in the draw list at its new depth.
    void setPosition(const KaVector3f32& position) override;

    bool isFrameMode() const { return frameMode; }
    bool isPlaying() const { return playing; }
    uint32_t frame() const { return currentFrame; }
    uint32_t firstFrameIndex() const { return firstFrame; }
    uint32_t lastFrameIndex() const { return lastFrame; }
    int32_t frames() const { return frameCount; }
    int32_t loops() const { return loopCount; }
    const KaIntrusivePtr<Ka3DTexture>& currentTexture() const { return texture; }

    // Fired when a counted animation reaches its last frame.
    KaSignal0Param onFinished;
    // Hidden sprites are not drawn and their animation does not advance.
    bool visible = true;
    // Multiplies the picture (alpha also by the opacity).
    KaColor color = KaColor(255, 255, 255, 255);
    // Texel offset of the shown rectangle outside frame mode.
    KaVector2s32 sourceOffset;

private:
    // The draw callback; never consumes the draw list.
    bool render();
    void updateFrame();
    // Size of the picture without its border, z 0.
    void takePictureSize();
    // Sets the frame fields for frames of w x h; false (logged) when they yield no frame.
    bool cutFrames(int32_t w, int32_t h, int32_t count, const char* caller);

    KaIntrusivePtr<Ka3DTexture> texture;
    bool frameMode = false;
    bool playing = false;
    uint32_t currentFrame = 0;
    uint32_t firstFrame = 0;
    uint32_t lastFrame = 0;
    int32_t frameCount = 1;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    uint32_t framesPerColumn = 0;
    float framesPerSecond = 0.0f;
    int32_t loopCount = 0;
    bool reverse = false;
    KaTimer frameClock;
};

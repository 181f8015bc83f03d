#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaString.h"
#include "media/Ka3DTexture.h"
#include "media/KaImage.h"
#include "media/KaMesh.h"
#include "ui/KaAnimation.h"
#include "ui/KaLayout.h"

class KaIVideoCodec;

// A layout that shows a picture as a textured quad filling its rectangle. The picture comes
// from memory or from a path read through a video codec (a still picture, a numbered picture
// folder or a Theora movie), whose frames it can also play as an animation of the shared
// clock. A Pixel layout takes the picture's size unless a size was set, and is drawn on whole
// pixels. Textures are shared by picture name through the resource manager.
class KaSpriteLayout : public KaLayout, public KaAnimation {
public:
    // A frame picture; frame 0 receives the decoded pictures.
    struct Frame {
        KaIntrusivePtr<KaImage> image;
        int index = -1;
    };

    // While one lives, the sprite layouts that load a still PNG picture take its size from
    // the file at once and read its pixels at their first drawing (Ka3DTexture::deferred):
    // for screens built long before they are shown, which then cost nothing until then.
    class DeferredPictures {
    public:
        DeferredPictures() { ++s_deferring; }
        ~DeferredPictures() { --s_deferring; }
        DeferredPictures(const DeferredPictures&) = delete;
        DeferredPictures& operator=(const DeferredPictures&) = delete;
    };

    KaSpriteLayout();
    ~KaSpriteLayout() override;

    // Shows a picture held in memory, through the texture registered under its name when
    // there is one. Always true.
    virtual bool loadFromImage(const KaImage& image);
    // Shows the first frame of whatever the codec factory opens for path (or the texture
    // already registered for path); false when no codec accepts it or it does not open, and
    // the layout then shows nothing. Under DeferredPictures a still PNG picture not yet in the
    // resource cache is only sized now: no codec, no frame picture, its pixels at the first
    // drawing.
    virtual bool load(const KaString& path);
    // Drops the codec and the texture; the frame pictures stay.
    virtual void unload();
    // Uploads the picture into the current texture, which keeps its size.
    virtual void updateTexture(const KaImage& image);
    virtual void setFrameCount(unsigned count);
    virtual unsigned frameCount();
    // Rebuilds the quad from the size, the texture's used part and the crop fractions.
    virtual void updateMesh();

    // Cuts the fraction off the top of the picture; the rest is stretched over the rectangle.
    void setCropTop(float fraction);
    float cropTop() const { return m_cropTop; }

    // Sets the size; a later picture then keeps it.
    void setSize(const KaVector3f32& size) override;
    // Stores the colour and gives the quad the world colour.
    void setColor(const KaColor& color) override;
    bool onParentWorldColorChanged() override;
    // Draws the quad (on whole pixels for a Pixel layout), then the debug marks.
    bool render() override;
    void updateSize() override;
    // The animation step: shows the codec's frame for the time since play and stops at the
    // codec's end.
    void update(double time) override;

    const KaIntrusivePtr<Ka3DTexture>& texture() const { return m_texture; }
    KaIVideoCodec* codec() const { return m_codec; }
    int currentFrame() const { return m_currentFrame; }
    int codecFormat() const { return m_codecFormat; }
    const Frame& frame(unsigned index) const { return m_frames[index]; }
    const KaMesh& quad() const { return m_quad; }
    bool sizeSetExplicitly() const { return m_sizeSetExplicitly; }

protected:
    // Ratio, size (Pixel layouts without a set size) and quad from the current texture.
    void takeTextureShape();

    KaMesh m_quad;
    KaIntrusivePtr<Ka3DTexture> m_texture;
    float m_cropLeft = 0.0f;
    float m_cropRight = 0.0f;
    float m_cropTop = 0.0f;
    float m_cropBottom = 0.0f;
    KaIVideoCodec* m_codec = nullptr;
    KaArray<Frame> m_frames;
    int m_currentFrame = -1;
    // 13: no codec format (the picture sources hand out pictures of their own).
    int m_codecFormat = 13;
    bool m_sizeSetExplicitly = false;

private:
    static inline int s_deferring = 0;
};

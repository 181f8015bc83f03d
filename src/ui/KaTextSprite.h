#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaString.h"
#include "foundation/KaVector3f32.h"
#include "media/KaPalette.h"
#include "ui/KaSprite.h"

// A sprite showing a tag-markup text printed with bitmap fonts into a paletted picture of the
// sprite's size, inside four margins. Text colours index a fixed palette: 1 black, 2 white,
// 3 dark red, 5 dark green (a glyph's mask value v in colour c takes entry c + v - 1); every
// other entry is transparent.
class KaTextSprite : public KaSprite
{
public:
    KaTextSprite();
    ~KaTextSprite() override;

    // Prints the markup into a new picture and shows it; a markup that does not parse gives an
    // empty picture.
    void setText(const KaString& markup);
    // (0, height of the last printed text, 0); 0 when it did not parse.
    const KaVector3f32& textExtent() const { return m_extent; }

    // In pixels of the picture.
    float leftMargin = 0.0f;
    float rightMargin = 0.0f;
    float bottomMargin = 0.0f;
    float topMargin = 0.0f;

private:
    KaIntrusivePtr<KaPalette> m_palette;
    KaVector3f32 m_extent;
    // Each text sprite names its pictures apart, so that no other sprite shares its texture.
    KaString m_pictureName;
};

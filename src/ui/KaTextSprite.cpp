/*
 * Shows tag markup as a sprite texture. Each call to setText builds a fresh paletted picture of
 * the sprite's size, runs a KaTextPage over it inside the sprite's margins, and hands the picture
 * to the sprite. The palette is built once per sprite and reused for every later text.
 */
#include "ui/KaTextSprite.h"

#include "foundation/KaUtils.h"
#include "media/KaImage.h"
#include "ui/KaTextPrinter.h"

#include <algorithm>
#include <string>

namespace {

KaString uniquePictureName()
{
    // The counter is shared by all sprites and incremented before use. The first name ends in 1.
    static unsigned next = 0;
    return KaString(("KaTextSprite/" + std::to_string(++next)).c_str());
}

KaIntrusivePtr<KaPalette> textPalette()
{
    static const KaColor kEntries[] = {
        KaColor(0, 0, 0, 0),         KaColor(0, 0, 0, 255),   KaColor(255, 255, 255, 255),
        KaColor(170, 0, 0, 255),     KaColor(255, 255, 255, 255), KaColor(0, 170, 0, 255),
        KaColor(255, 255, 255, 255),
    };
    KaIntrusivePtr<KaPalette> palette(new KaPalette);
    // The table starts zeroed: every entry but these is transparent.
    palette->create(3);
    unsigned index = 0;
    for (const KaColor& color : kEntries)
        palette->setColor(index++, color);
    return palette;
}

} // namespace

KaTextSprite::KaTextSprite() : m_pictureName(uniquePictureName())
{
}

KaTextSprite::~KaTextSprite()
{
    m_palette = KaIntrusivePtr<KaPalette>();
}

void KaTextSprite::setText(const KaString& markup)
{
    if (!m_palette)
        m_palette = textPalette();
    const KaVector3f32 own = size();
    KaImage picture;
    picture.setName(m_pictureName);
    // Sizes are clamped at 0, so a sprite with a negative size gives an empty picture.
    create(0, picture, std::max(0, truncateToInt32(own.x)), std::max(0, truncateToInt32(own.y)), m_palette);
    picture.setTransparentZero(true);
    // Entry 0 is transparent, so filling with it clears the whole picture before printing.
    picture.fillBytes(0);

    KaTextPage page;
    page.leftMargin = truncateToInt32(leftMargin);
    page.rightMargin = truncateToInt32(rightMargin);
    page.bottomMargin = truncateToInt32(bottomMargin);
    page.topMargin = truncateToInt32(topMargin);
    page.layout(&picture, markup);
    page.print();
    setTexture(picture);
    // Only the text height is kept, taken from the laid-out tree.
    m_extent = KaVector3f32(0.0f, page.tree ? float(page.tree->textHeight) : 0.0f, 0.0f);
}

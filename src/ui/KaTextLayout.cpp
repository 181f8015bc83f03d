#include "ui/KaTextLayout.h"

#include "foundation/KaSingleton.h"
#include "ui/KaMainWindow.h"
#include "ui/KaTextMarkup.h"

#include <GL/gl.h>
#include <tinyxml.h>

#include <cmath>

namespace {

// Rounds a translation to whole pixels, or to pixel centres along a window side of odd
// length, where the window's centre (the layouts' origin) falls on a pixel centre.
float snap(float v, int windowSide)
{
    const float whole = std::floor(v + 0.5f);
    return windowSide % 2 == 0 ? whole : whole + 0.5f;
}

} // namespace

void KaTextLayout::setText(const KaString& markup)
{
    if (markup.size() == 0) {
        m_block.setText(KaString());
        return;
    }
    TiXmlDocument document;
    readBlock(parseTextMarkup(markup, document));
}

void KaTextLayout::parseMarkup(const TiXmlElement& element)
{
    readBlock(&element);
}

void KaTextLayout::readBlock(const TiXmlElement* element)
{
    m_block.clearAll();
    int alignment = m_block.alignment;
    if (element)
        readTextMarkup(*element, m_block, alignment, nullptr);
    m_block.setAlignment(alignment);
    markSizeDirty();
    updateSize();
}

void KaTextLayout::setInterline(float interline)
{
    m_block.setInterline(interline);
}

void KaTextLayout::takeWorldColor()
{
    m_block.setBaseColor(worldColor());
}

void KaTextLayout::setColor(const KaColor& color)
{
    KaLayout::setColor(color);
    takeWorldColor();
}

bool KaTextLayout::onParentWorldColorChanged()
{
    KaLayout::onParentWorldColorChanged();
    takeWorldColor();
    return false;
}

void KaTextLayout::updateSize()
{
    if (!m_sizeDirty)
        return;
    KaLayout::updateSize();
    m_block.setLayoutSize(int(m_computedSize.x), int(m_computedSize.y));
    int width = 0;
    int height = 0;
    m_block.size(width, height);
    KaVector3f32 wanted = m_userSize;
    if (m_sizeType == Pixel) {
        wanted.y = float(height);
    } else if (m_sizeType == Percent) {
        KaI3DObject2* above = parent();
        const float parentHeight = above ? above->ySize() : 0.0f;
        if (parentHeight > 0.0f)
            wanted.y = float(height) / parentHeight;
    }
    // The new height leaves the width, and so the text's lines, as they are: computing the
    // size once more answers this query with the text's height instead of the previous one.
    setSize(wanted);
    if (m_sizeDirty)
        KaLayout::updateSize();
}

bool KaTextLayout::render()
{
    if (!isVisible() || !isWorldVisible())
        return false;
    const KaVector3f32 own = size();
    KaMatrix4x4 m = worldTransformationMatrix();
    m.translate(KaVector3f32(-own.x / 2.0f, -own.y / 2.0f, 0.0f));
    KaMainWindow* window = KaSingleton<KaMainWindow>::existingInstance();
    const int windowWidth = window ? int(window->xSize()) : 0;
    const int windowHeight = window ? int(window->ySize()) : 0;
    m[3][0] = snap(m[3][0], windowWidth);
    m[3][1] = snap(m[3][1], windowHeight);
    glPushMatrix();
    glLoadMatrixf(m.data());
    m_block.draw();
    glPopMatrix();
    return KaLayout::render();
}

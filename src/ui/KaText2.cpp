/*
 * Draws markup text as a flat widget. readBlock parses the markup into a single KaTextBase block,
 * stored with its alignment and given the widget's width, height and interline. setVisible and
 * setPosition re-register render in the main window's drawList2D, with a priority from the
 * widget's depth. The destructor unregisters render if the window still exists. render first
 * pushes pending size and alignment changes to the blocks, then draws them at the parent's
 * transform plus the rounded position.
 */
#include "ui/KaText2.h"

#include "foundation/KaSingleton.h"
#include "foundation/KaUtils.h"
#include "media/KaRenderer.h"
#include "ui/KaGlobalCamera.h"
#include "ui/KaMainWindow.h"
#include "ui/KaTextMarkup.h"

#include <GL/gl.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest whole number with halves going up: 2.5 gives 3 and -2.5 gives -2.
float whole(float v)
{
    return std::floor(v + 0.5f);
}

} // namespace

KaText2::KaText2()
{
    // m_visible starts false, so this call does register the render callback.
    setVisible(true);
}

KaText2::~KaText2()
{
    if (KaMainWindow* window = KaSingleton<KaMainWindow>::existingInstance())
        window->drawList2D.remove(this, &KaText2::render);
}

void KaText2::setText(const KaString& markup)
{
    // The parsed tree belongs to document, which outlives the readBlock call; a null element from
    // parsing leaves no block.
    TiXmlDocument document;
    readBlock(parseTextMarkup(markup, document));
}

void KaText2::parseMarkup(const TiXmlElement& element)
{
    readBlock(&element);
}

void KaText2::readBlock(const TiXmlElement* element)
{
    // The old block and plain text are dropped before parsing, so a markup that fails to read
    // leaves the widget empty rather than showing the old text.
    m_blocks.clear();
    m_plainText = KaString();
    Record record;
    record.block.reset(new KaTextBase);
    if (element && readTextMarkup(*element, *record.block, record.alignment, &m_plainText)) {
        record.block->layoutWidth = m_textWidth;
        record.block->layoutHeight = m_textHeight;
        record.block->interline = m_interline;
        record.block->alignment = record.alignment;
        m_blocks.push_back(std::move(record));
    }
    // Makes the next render apply the alignment and layout size to the new block.
    m_rebuild = true;
}

void KaText2::loadXML(const TiXmlElement& element)
{
    // Only the first child element is read; any further children are ignored.
    const TiXmlElement* markup = element.FirstChildElement();
    readBlock(markup);
    if (const char* visible = element.Attribute("visible"))
        setVisible(textFlag(visible));
    double interline = 0.0;
    // Applied after readBlock, so the interline also reaches the block just read.
    if (element.QueryDoubleAttribute("interline", &interline) == TIXML_SUCCESS)
        setInterline(float(interline));
}

void KaText2::setInterline(float interline)
{
    m_interline = interline;
    for (Record& record : m_blocks) {
        record.block->interline = interline;
        record.block->rebuild = true;
    }
    m_rebuild = true;
}

void KaText2::setTextSize(int width, int height)
{
    m_textWidth = width;
    m_textHeight = height;
    m_rebuild = true;
    for (Record& record : m_blocks) {
        record.block->layoutWidth = width;
        record.block->layoutHeight = height;
        record.block->rebuild = true;
    }
}

KaVector3f32 KaText2::textSize()
{
    int widest = 0;
    int tallest = 0;
    for (Record& record : m_blocks) {
        int width = 0;
        int height = 0;
        record.block->size(width, height);
        widest = std::max(widest, width);
        tallest = std::max(tallest, height);
    }
    return KaVector3f32(float(widest), float(tallest), 0.0f);
}

float KaText2::drawPriority()
{
    // The negated world z of the widget's origin: a widget at world z 5 gets priority -5.
    return -worldTransformationMatrix().transform(KaVector3f32(0.0f, 0.0f, 0.0f)).z;
}

void KaText2::setVisible(bool visible)
{
    // Unchanged visibility returns early, so a visible widget is not added to the list again.
    if (visible == m_visible)
        return;
    KaSignal0Param& drawList = KaSingleton<KaMainWindow>::instance()->drawList2D;
    // Removal comes first so that the widget holds one registration at most.
    drawList.remove(this, &KaText2::render);
    m_visible = visible;
    if (visible)
        drawList.add(this, &KaText2::render, drawPriority());
}

void KaText2::setPosition(const KaVector3f32& position)
{
    Ka3DObject::setPosition(position);
    // An invisible widget has no registration to refresh; setVisible(true) later files it at the
    // depth it has then.
    if (!m_visible)
        return;
    KaSignal0Param& drawList = KaSingleton<KaMainWindow>::instance()->drawList2D;
    drawList.remove(this, &KaText2::render);
    drawList.add(this, &KaText2::render, drawPriority());
}

bool KaText2::render()
{
    // Pending changes reset each block's alignment and layout size and mark it for rebuilding at
    // its next draw.
    if (m_rebuild) {
        for (Record& record : m_blocks) {
            record.block->alignment = record.alignment;
            record.block->layoutWidth = m_textWidth;
            record.block->layoutHeight = m_textHeight;
            record.block->rebuild = true;
        }
        m_rebuild = false;
    }
    KaGlobalCameraDraw space;
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    // The parent's world transform is applied first, so the position is taken in the parent's
    // space.
    if (KaI3DObject* above = parent())
        renderer->multiplyMatrix(above->worldTransformationMatrix());
    const KaVector3f32 at = position();
    // The position is rounded to whole units; the glyph corners are rounded again in KaTextBase.
    renderer->translate(whole(at.x), whole(at.y), whole(at.z));
    for (Record& record : m_blocks)
        record.block->draw();
    return false;
}

/*
 * Prints a laid-out text tree into a picture by walking it as a visitor. The text node sets the
 * pen at the top row. Paragraph, colour and font nodes push style onto three stacks that word
 * nodes read. Each line lowers the pen by its height before its words are drawn left to right. An
 * open link is kept in m_link and recorded once for each line it crosses. KaTextPage runs the
 * parser in layout and replays the tree in print, so layout must come first.
 */
#include "ui/KaTextPrinter.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaResourceManager.h"
#include "media/KaImage.h"
#include "ui/KaTextParser.h"

#include <algorithm>

namespace {

// m_link.startX is kNoLink when no link is open, and kPendingLink when a link is open but its left
// edge waits for the next word drawn. Any value of 0 or more is that edge, already found.
const int kNoLink = -1;
const int kPendingLink = -2;

KaIntrusivePtr<KaFont> fetchFont(const KaString& path)
{
    return KaResourceManager::instance()->getResource<KaFont>(KaPath(path));
}

} // namespace

KaTextPrinter::KaTextPrinter(KaImage* target, int leftMargin, int topMargin, KaList<KaTextLink>* links)
    : m_target(target), m_links(links), m_topMargin(topMargin), m_leftMargin(leftMargin)
{
    m_link.startX = kNoLink;
}

// Null also covers an empty stack. Every caller treats null as zero width and height and draws
// nothing.
const KaFont* KaTextPrinter::font() const
{
    // A font that could not be had prints as an empty font.
    if (m_fonts.empty() || !m_fonts.back() || m_fonts.back()->glyphCount() == 0)
        return nullptr;
    return m_fonts.back().get();
}

int KaTextPrinter::lineHeight() const
{
    const KaFont* top = font();
    return top ? top->height() + top->lineSpacing() : 0;
}

void KaTextPrinter::pushFont(const KaString& fontPath)
{
    m_fonts.push_back(fetchFont(fontPath));
}

void KaTextPrinter::popFont()
{
    if (!m_fonts.empty())
        m_fonts.pop_back();
}

void KaTextPrinter::push(unsigned char color, unsigned char background, const KaString& fontPath)
{
    m_backgrounds.push_back(background);
    m_colors.push_back(color);
    pushFont(fontPath);
}

void KaTextPrinter::pop()
{
    if (!m_backgrounds.empty())
        m_backgrounds.pop_back();
    if (!m_colors.empty())
        m_colors.pop_back();
    popFont();
}

void KaTextPrinter::appendLink()
{
    if (m_links)
        m_links->pushBack(m_link);
}

void KaTextPrinter::visitTextNode(KaTextNode& text)
{
    // Rows count up from the bottom. For example, height 100, top margin 5 and yOffset 10 give
    // m_penY 85. A first line of height 12 then moves it to 73.
    m_penY = (m_target ? m_target->height() : 0) - m_topMargin - text.yOffset;
    m_link.startX = kNoLink;
    for (const auto& paragraph : text.paragraphs) {
        push(text.color, text.backgroundColor, text.fontPath);
        paragraph->accept(*this);
        pop();
    }
    // Colour and font nodes left unbalanced by the tree would otherwise carry their style into the
    // next text.
    m_colors.clear();
    m_backgrounds.clear();
    m_fonts.clear();
    m_penY = m_penX = m_gapRemainder = m_gapExtra = 0;
}

void KaTextPrinter::visitParagraphNode(KaParagraphNode& paragraph)
{
    push(paragraph.color, paragraph.backgroundColor, paragraph.fontPath);
    for (const auto& line : paragraph.lines) {
        // A line that would go below row 0 ends this paragraph. The next paragraph tests its own
        // lines against the same m_penY.
        if (m_penY - line->height < 0)
            break;
        m_penY -= line->height;
        // A link still open from the previous line is recorded for that line. It then goes back to
        // pending, with its rows moved to this line.
        if (m_link.startX >= 0)
            appendLink();
        if (m_link.startX >= 0 || m_link.startX == kPendingLink) {
            m_link.startX = kPendingLink;
            m_link.endX = 0;
            m_link.topY = m_penY;
            m_link.bottomY = m_penY + lineHeight();
        }
        line->accept(*this);
    }
    pop();
}

void KaTextPrinter::visitLineNode(KaLineNode& line)
{
    m_penX = m_leftMargin + line.xOffset;
    m_gapRemainder = line.gapRemainder;
    m_gapExtra = line.gapExtra;
    for (const auto& word : line.words)
        word->accept(*this);
}

void KaTextPrinter::visitStringNode(KaStringNode& word)
{
    // The first word drawn after a link opens gives the link's left edge.
    if (m_link.startX == kPendingLink)
        m_link.startX = m_link.endX = m_penX;
    const KaFont* top = font();
    const unsigned char color = m_colors.empty() ? 1 : m_colors.back();
    const unsigned char background = m_backgrounds.empty() ? 0 : m_backgrounds.back();
    const int spacing = top ? top->characterSpacing() : 0;
    for (unsigned i = 0; i < word.text.size(); ++i) {
        const unsigned char character = static_cast<unsigned char>(word.text.charAt(i));
        if (top && m_target)
            top->drawGlyph(*m_target, character, m_penX, m_penY, color, background);
        m_penX += (top ? top->glyphWidth(character) : 0) + spacing;
    }
    // The spacing after the last glyph is taken back, not below 0. Then one space width and the
    // line's even share of gap pixels are added.
    m_penX = std::max(0, m_penX - spacing);
    m_penX += (top ? top->glyphWidth(' ') : 0) + m_gapExtra;
    // Justification spreads leftover pixels one per word. With gapExtra 2 and gapRemainder 3, the
    // first three words get 3 extra pixels and the rest get 2.
    if (m_gapRemainder > 0)
        m_penX += 1;
    --m_gapRemainder;
    if (m_link.startX >= 0)
        m_link.endX = m_penX;
}

void KaTextPrinter::visitFontNode(KaFontNode& node)
{
    pushFont(node.text);
    // A new font changes the line height, so an open link's bottom row follows it.
    if (m_link.startX >= 0)
        m_link.bottomY = m_link.topY + lineHeight();
}

void KaTextPrinter::visitEndFontNode(KaEndFontNode&)
{
    popFont();
}

void KaTextPrinter::visitColorNode(KaColorNode& node)
{
    m_backgrounds.push_back(node.backgroundColor);
    m_colors.push_back(node.color);
}

void KaTextPrinter::visitEndColorNode(KaEndColorNode&)
{
    if (!m_backgrounds.empty())
        m_backgrounds.pop_back();
    if (!m_colors.empty())
        m_colors.pop_back();
}

void KaTextPrinter::visitRefNode(KaRefNode& node)
{
    m_link.target = node.text;
    m_link.startX = kPendingLink;
    m_link.endX = 0;
    m_link.topY = m_penY;
    m_link.bottomY = m_penY + lineHeight();
}

void KaTextPrinter::visitEndRefNode(KaEndRefNode&)
{
    // The link is recorded for the line it ends on, even if no word has given it a left edge yet.
    appendLink();
    m_link.startX = kNoLink;
}

void KaTextDebugPrinter::visitTextNode(KaTextNode& text)
{
    logMessage("Text\n");
    for (const auto& paragraph : text.paragraphs)
        paragraph->accept(*this);
    logMessage("Fin de Text\n");
}

void KaTextDebugPrinter::visitParagraphNode(KaParagraphNode& paragraph)
{
    logMessage("* Paragraphe\n");
    for (const auto& line : paragraph.lines)
        line->accept(*this);
    logMessage("* Fin de Paragraphe\n");
}

void KaTextDebugPrinter::visitLineNode(KaLineNode& line)
{
    logMessage("** Ligne\n");
    for (const auto& word : line.words)
        word->accept(*this);
    logMessage("** Fin de Ligne\n");
}

void KaTextDebugPrinter::visitStringNode(KaStringNode& node)
{
    logMessage("*** Word : %s\n", logValue(node.text).c_str());
}

void KaTextDebugPrinter::visitRefNode(KaRefNode& node)
{
    logMessage("*** Ref : %s\n", logValue(node.text).c_str());
}

void KaTextDebugPrinter::visitEndRefNode(KaEndRefNode&)
{
    logMessage("*** Fin de Ref\n");
}

void KaTextDebugPrinter::visitFontNode(KaFontNode& node)
{
    logMessage("*** Font : %s\n", logValue(node.text).c_str());
}

void KaTextDebugPrinter::visitEndFontNode(KaEndFontNode&)
{
    logMessage("*** Fin de Font\n");
}

void KaTextDebugPrinter::visitColorNode(KaColorNode&)
{
    logMessage("*** Color\n");
}

void KaTextDebugPrinter::visitEndColorNode(KaEndColorNode&)
{
    logMessage("*** Fin de Color\n");
}

KaTextPage::~KaTextPage()
{
    delete tree;
}

void KaTextPage::layout(KaImage* target, const KaString& markup)
{
    // Any earlier tree is freed first, so a failed parse leaves tree null rather than stale.
    delete tree;
    tree = nullptr;
    picture = target;
    KaTextParseContext context;
    // The room for layout is the picture size less the margins. Without a picture it is negative.
    context.availableWidth = (target ? target->width() : 0) - leftMargin - rightMargin;
    context.availableHeight = (target ? target->height() : 0) - bottomMargin - topMargin;
    KaString stream(markup);
    tree = parseTextTree(context, stream);
}

void KaTextPage::print()
{
    // Links from an earlier print are dropped, so the list holds only what this print finds.
    links.clear();
    KaTextPrinter printer(picture, leftMargin, topMargin, &links);
    if (tree)
        tree->accept(printer);
}

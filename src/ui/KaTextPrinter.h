#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaList.h"
#include "foundation/KaString.h"
#include "ui/KaFont.h"
#include "ui/KaTextTree.h"

#include <vector>

class KaImage;

// The rectangle of a link on one line of a printed text (rows counted from the bottom).
struct KaTextLink {
    KaString target;
    int startX = 0;
    int endX = 0;
    int topY = 0;
    int bottomY = 0;
};

// Prints a text tree into an 8-bit paletted picture with the bitmap fonts the tree names,
// top line first, and collects one link record per line a link crosses. Lines that no
// longer fit above the picture's bottom row are left out; glyphs are clipped at every edge.
class KaTextPrinter : public KaTextVisitor
{
public:
    KaTextPrinter(KaImage* target, int leftMargin, int topMargin, KaList<KaTextLink>* links);

    void visitStringNode(KaStringNode& node) override;
    void visitEndRefNode(KaEndRefNode& node) override;
    void visitRefNode(KaRefNode& node) override;
    void visitEndFontNode(KaEndFontNode& node) override;
    void visitFontNode(KaFontNode& node) override;
    void visitEndColorNode(KaEndColorNode& node) override;
    void visitColorNode(KaColorNode& node) override;
    void visitWordNode(KaWordNode&) override {}
    void visitLineNode(KaLineNode& node) override;
    void visitParagraphNode(KaParagraphNode& node) override;
    void visitTextNode(KaTextNode& node) override;
    void visitTextTree(KaTextTree&) override {}

private:
    void push(unsigned char color, unsigned char background, const KaString& fontPath);
    void pop();
    void pushFont(const KaString& fontPath);
    void popFont();
    const KaFont* font() const;
    int lineHeight() const;
    void appendLink();

    KaImage* m_target;
    std::vector<unsigned char> m_colors;
    std::vector<unsigned char> m_backgrounds;
    std::vector<KaIntrusivePtr<KaFont>> m_fonts;
    KaList<KaTextLink>* m_links;
    KaTextLink m_link;
    int m_topMargin;
    int m_leftMargin;
    int m_penY = 0;
    int m_penX = 0;
    int m_gapRemainder = 0;
    int m_gapExtra = 0;
};

// Writes the structure of a text tree to the log, one line per node.
class KaTextDebugPrinter : public KaTextVisitor
{
public:
    void visitStringNode(KaStringNode& node) override;
    void visitEndRefNode(KaEndRefNode& node) override;
    void visitRefNode(KaRefNode& node) override;
    void visitEndFontNode(KaEndFontNode& node) override;
    void visitFontNode(KaFontNode& node) override;
    void visitEndColorNode(KaEndColorNode& node) override;
    void visitColorNode(KaColorNode& node) override;
    void visitWordNode(KaWordNode&) override {}
    void visitLineNode(KaLineNode& node) override;
    void visitParagraphNode(KaParagraphNode& node) override;
    void visitTextNode(KaTextNode& node) override;
    void visitTextTree(KaTextTree&) override {}
};

// A markup text laid out for one picture: margins, the tree parsed for the room they leave,
// and the links found by the last print.
class KaTextPage
{
public:
    KaTextPage() = default;
    ~KaTextPage();
    KaTextPage(const KaTextPage&) = delete;
    KaTextPage& operator=(const KaTextPage&) = delete;

    // Parses the markup for the picture's size less the margins; the tree is null when the
    // markup does not parse.
    void layout(KaImage* picture, const KaString& markup);
    // Prints the tree into the picture and collects its links.
    void print();

    int rightMargin = 0;
    int leftMargin = 0;
    int topMargin = 0;
    int bottomMargin = 0;
    KaImage* picture = nullptr;
    KaTextNode* tree = nullptr;
    KaList<KaTextLink> links;
};

#pragma once

#include "foundation/KaSerialize.h"
#include "foundation/KaString.h"

#include <memory>
#include <vector>

class KaStream;
class KaTextTree;
class KaTextNode;
class KaParagraphNode;
class KaLineNode;
class KaWordNode;
class KaColorNode;
class KaEndColorNode;
class KaFontNode;
class KaEndFontNode;
class KaRefNode;
class KaEndRefNode;
class KaStringNode;

// Operations on the nodes of a text tree; visiting children is the visitor's business.
class KaTextVisitor
{
public:
    virtual ~KaTextVisitor() {}
    virtual void visitStringNode(KaStringNode& node) = 0;
    virtual void visitEndRefNode(KaEndRefNode& node) = 0;
    virtual void visitRefNode(KaRefNode& node) = 0;
    virtual void visitEndFontNode(KaEndFontNode& node) = 0;
    virtual void visitFontNode(KaFontNode& node) = 0;
    virtual void visitEndColorNode(KaEndColorNode& node) = 0;
    virtual void visitColorNode(KaColorNode& node) = 0;
    virtual void visitWordNode(KaWordNode& node) = 0;
    virtual void visitLineNode(KaLineNode& node) = 0;
    virtual void visitParagraphNode(KaParagraphNode& node) = 0;
    virtual void visitTextNode(KaTextNode& node) = 0;
    virtual void visitTextTree(KaTextTree& node) = 0;
};

// Base of every node of a laid-out text: it writes itself to a stream, reads itself back
// (appending what it reads to the children it has) and takes a visitor.
class KaTextTree : public KaSerialize
{
public:
    unsigned serialize(KaStream&) override { return 0; }
    unsigned deserialize(KaStream&) override { return 0; }
    virtual void accept(KaTextVisitor& visitor) { visitor.visitTextTree(*this); }
    ~KaTextTree() override {}
};

// Word-level nodes carry a type code written before their data.
class KaWordNode : public KaTextTree
{
public:
    enum Type { ColorType = 0, EndColorType, FontType, EndFontType, RefType, EndRefType, StringType };

    virtual int type() const = 0;
    void accept(KaTextVisitor& visitor) override { visitor.visitWordNode(*this); }
    // Writes the type code, then the node's data.
    unsigned serialize(KaStream& stream) override;

    // A new word node of the given type code, null for a code outside 0 to 6.
    static KaWordNode* create(uint32_t type);

protected:
    virtual unsigned serializeData(KaStream&) { return 0; }
};

class KaColorNode : public KaWordNode
{
public:
    int type() const override { return ColorType; }
    void accept(KaTextVisitor& visitor) override { visitor.visitColorNode(*this); }
    unsigned deserialize(KaStream& stream) override;
    unsigned char color = 1;
    unsigned char backgroundColor = 0;

protected:
    unsigned serializeData(KaStream& stream) override;
};

class KaEndColorNode : public KaWordNode
{
public:
    int type() const override { return EndColorType; }
    void accept(KaTextVisitor& visitor) override { visitor.visitEndColorNode(*this); }
    unsigned deserialize(KaStream&) override { return 0; }
};

// Word nodes whose data is one string: a font path, a link target or the word's text.
class KaTextWordNode : public KaWordNode
{
public:
    unsigned deserialize(KaStream& stream) override;
    KaString text;

protected:
    unsigned serializeData(KaStream& stream) override;
};

class KaFontNode : public KaTextWordNode
{
public:
    int type() const override { return FontType; }
    void accept(KaTextVisitor& visitor) override { visitor.visitFontNode(*this); }
};

class KaEndFontNode : public KaWordNode
{
public:
    int type() const override { return EndFontType; }
    void accept(KaTextVisitor& visitor) override { visitor.visitEndFontNode(*this); }
    unsigned deserialize(KaStream&) override { return 0; }
};

class KaRefNode : public KaTextWordNode
{
public:
    int type() const override { return RefType; }
    void accept(KaTextVisitor& visitor) override { visitor.visitRefNode(*this); }
};

class KaEndRefNode : public KaWordNode
{
public:
    int type() const override { return EndRefType; }
    void accept(KaTextVisitor& visitor) override { visitor.visitEndRefNode(*this); }
    unsigned deserialize(KaStream&) override { return 0; }
};

class KaStringNode : public KaTextWordNode
{
public:
    int type() const override { return StringType; }
    void accept(KaTextVisitor& visitor) override { visitor.visitStringNode(*this); }
};

// One laid-out line: its words in reading order and how they are placed.
class KaLineNode : public KaTextTree
{
public:
    void accept(KaTextVisitor& visitor) override { visitor.visitLineNode(*this); }
    unsigned serialize(KaStream& stream) override;
    // Returns 0 when the data is cut short or names an unknown word type; the words read
    // before the fault stay appended.
    unsigned deserialize(KaStream& stream) override;

    std::vector<std::unique_ptr<KaWordNode>> words;
    int width = 0;
    int height = 0;
    int xOffset = 0;
    int gapExtra = 0;
    int gapRemainder = 0;
};

class KaParagraphNode : public KaTextTree
{
public:
    void accept(KaTextVisitor& visitor) override { visitor.visitParagraphNode(*this); }
    unsigned serialize(KaStream& stream) override;
    unsigned deserialize(KaStream& stream) override;

    std::vector<std::unique_ptr<KaLineNode>> lines;
    unsigned char color = 1;
    unsigned char backgroundColor = 0;
    KaString fontPath;
    int hAlign = 1;
};

// Root of a laid-out text. Horizontal alignment codes: 0 justify, 1 left, 2 center,
// 3 right; vertical: 0 top, 1 center, 2 down.
class KaTextNode : public KaTextTree
{
public:
    enum HAlign { Justify = 0, Left = 1, Center = 2, Right = 3 };
    enum VAlign { Top = 0, Middle = 1, Down = 2 };

    void accept(KaTextVisitor& visitor) override { visitor.visitTextNode(*this); }
    unsigned serialize(KaStream& stream) override;
    unsigned deserialize(KaStream& stream) override;

    std::vector<std::unique_ptr<KaParagraphNode>> paragraphs;
    unsigned char color = 1;
    unsigned char backgroundColor = 0;
    KaString fontPath;
    int vAlign = 0;
    int hAlign = 1;
    int textHeight = 0;
    int yOffset = 0;
};

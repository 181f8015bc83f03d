/*
 * Loads a puzzle's XML GUI and resolves its named objects, logging each missing one by kind and
 * name and setting a flag that loadGui clears. A wake-up calls loadGui, then the find* lookups,
 * then lookupsComplete, which refuses and empties the GUI if any lookup failed. The static helpers
 * set button and sprite state, and localPointer maps the window pointer into the GUI's units.
 */
#include "puzzles/XmlPuzzle.h"

#include <cmath>

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "media/KaImage.h"
#include "ui/KaButton.h"
#include "ui/KaInputMgrWrapper.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteButton.h"

XmlPuzzle::XmlPuzzle(const char* className) : Puzzle(className) {}

XmlPuzzle::~XmlPuzzle() = default;

bool XmlPuzzle::loadGui(const char* path)
{
    // The path is kept so noteMissing can name the file, and clearing the flag makes
    // lookupsComplete judge only the lookups after this load.
    m_path = path;
    m_missing = false;
    gui.setParent(this);
    if (gui.Load(KaPath(path)))
        return true;
    logMessage("[%s::WakeUp] The GUI file %s could not be read; the puzzle does not open.\n", className(), path);
    // A load that fails empties the GUI, so nothing of it stays under the puzzle.
    gui.clear();
    return false;
}

void XmlPuzzle::noteMissing(const char* kind, const char* name)
{
    logMessage("[%s::WakeUp] The GUI file %s has no %s \"%s\".\n", className(), m_path.c_str(), kind, name);
    m_missing = true;
}

KaSprite* XmlPuzzle::findSprite(const char* name)
{
    KaSprite* sprite = gui.sprite(name);
    if (!sprite)
        noteMissing("sprite", name);
    return sprite;
}

KaButton* XmlPuzzle::findButton(const char* name)
{
    KaButton* button = gui.button(name);
    if (!button)
        noteMissing("button", name);
    return button;
}

KaSpriteButton* XmlPuzzle::findSpriteButton(const char* name)
{
    KaSpriteButton* button = gui.spriteButton(name);
    if (!button)
        noteMissing("sprite button", name);
    return button;
}

const KaString* XmlPuzzle::findValue(const char* name)
{
    const KaString* value = gui.value(name);
    if (!value)
        noteMissing("value", name);
    return value;
}

KaIntrusivePtr<KaImage> XmlPuzzle::findImage(const char* name)
{
    KaIntrusivePtr<KaImage> image = gui.image(name);
    if (!image)
        noteMissing("image", name);
    return image;
}

bool XmlPuzzle::lookupsComplete()
{
    if (!m_missing)
        return true;
    logMessage("[%s::WakeUp] The puzzle does not open.\n", className());
    clearGui();
    return false;
}

void XmlPuzzle::clearGui()
{
    gui.clear();
    setOpen(false);
}

void XmlPuzzle::enable(KaButton* button)
{
    button->setEnable(true);
    button->setActive(true);
}

void XmlPuzzle::release(KaButton* button)
{
    button->setEnable(false);
    button->setActive(false);
    button->setPressed(false);
}

void XmlPuzzle::show(KaSprite* sprite, bool visible)
{
    sprite->visible = visible;
}

KaVector2s32 XmlPuzzle::localPointer(unsigned index)
{
    const KaVector2s32 window = KaInputMgrWrapper::instance()->mousePosition(index);
    float x = 0.0f, y = 0.0f;
    // When flatLocalPoint reports false, the raw window position is returned; otherwise the result
    // is floored, so -0.5 becomes -1 rather than 0.
    if (!flatLocalPoint(float(window.x), float(window.y), x, y))
        return window;
    return KaVector2s32(int32_t(std::floor(x)), int32_t(std::floor(y)));
}

#include "screens/Notifier.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"

#include <algorithm>

Notifier::Notifier()
{
    m_clicks.setSizeType(Percent);
    m_clicks.setSize(KaVector3f32(1.0f, 1.0f, m_clicks.userSize().z));
    m_clicks.setVisible(false);
    m_clicks.onClicked.add(this, &Notifier::OnNoticeClicked, 0.0f);
}

Notifier::~Notifier()
{
    releaseNotice();
    m_clicks.onClicked.remove(this, &Notifier::OnNoticeClicked);
}

void Notifier::Init()
{
    setName("notifier");
    setSizeType(Percent);
    setSize(KaVector3f32(1.0f, 1.0f, userSize().z));
}

void Notifier::Push(const KaString& text, const KaString& imagePath, const KaString& guiPath)
{
    const NotifyData notice{text, imagePath, guiPath};
    const NotifyData* last = m_queue.count() > 0 ? &m_queue[m_queue.count() - 1]
                             : m_showing && !m_fadeOut->isRunning() ? &m_shown
                                                       : nullptr;
    if (last && last->text == notice.text && last->imagePath == notice.imagePath && last->guiPath == notice.guiPath)
        return;
    if (m_showing && shownMilliseconds() != m_pushedAt) {
        m_pushedAt = shownMilliseconds();
        m_queue.clear();
        shortenView();
    }
    m_queue.append(notice);
    ShowNext();
}

void Notifier::Clear()
{
    m_queue.clear();
    releaseNotice();
}

void Notifier::ShowNext()
{
    if (m_showing)
        return;
    // A notice that cannot be shown leaves the queue and the next one is tried.
    while (m_queue.count() > 0) {
        const bool shown = showFirst();
        m_queue.removeAt(0);
        if (shown)
            return;
    }
}

bool Notifier::showFirst()
{
    const NotifyData notice = m_queue[0];
    m_gui.load(KaPath(notice.guiPath));

    KaLayout* layout = m_gui.layout("notify");
    KaTextLayout* text = m_gui.textLayout("text");
    KaSpriteLayout* image = m_gui.spriteLayout("image");
    m_sprite = m_gui.layout("sprite");
    m_image = image;
    m_fadeIn = m_gui.colorLinearAnimation("fadeIn");
    m_visible = m_gui.colorLinearAnimation("visible");
    m_fadeOut = m_gui.colorLinearAnimation("fadeOut");
    m_fadeInImage = m_gui.colorLinearAnimation("fadeInImage");
    m_visibleImage = m_gui.colorLinearAnimation("visibleImage");
    m_fadeOutImage = m_gui.colorLinearAnimation("fadeOutImage");

    const struct {
        const void* object;
        const char* kind;
        const char* name;
    } required[] = {
        {layout, "layout", "notify"},
        {text, "text layout", "text"},
        {image, "sprite layout", "image"},
        {m_sprite, "layout", "sprite"},
        {m_fadeIn, "colour animation", "fadeIn"},
        {m_visible, "colour animation", "visible"},
        {m_fadeOut, "colour animation", "fadeOut"},
        {m_fadeInImage, "colour animation", "fadeInImage"},
        {m_visibleImage, "colour animation", "visibleImage"},
        {m_fadeOutImage, "colour animation", "fadeOutImage"},
    };
    for (const auto& object : required) {
        if (!object.object) {
            logMessage("[Notifier::ShowNext] \"%s\" has no %s \"%s\"; the notice is dropped.\n",
                       logValue(notice.guiPath).c_str(), object.kind, object.name);
            releaseNotice();
            return false;
        }
    }

    layout->addChild(&m_clicks);
    addChild(layout);
    m_clicks.setVisible(true);
    m_fadeIn->onFinished.add(this, &Notifier::OnFadeInFinished, 0.0f);
    m_visible->onFinished.add(this, &Notifier::OnVisibleFinished, 0.0f);
    m_fadeOut->onFinished.add(this, &Notifier::OnFadeOutFinished, 0.0f);
    text->setText(notice.text);
    if (notice.imagePath != "")
        image->load(KaPath(notice.imagePath));
    layout->setVisible(true);
    m_showing = true;
    m_shown = notice;
    m_pushedAt = 0.0f;
    m_giveWay = false;
    m_fadeIn->target = m_sprite;
    m_fadeIn->play();
    m_fadeInImage->target = m_image;
    m_fadeInImage->play();
    return true;
}

float Notifier::shownMilliseconds() const
{
    return m_fadeIn->elapsed + m_visible->elapsed + m_fadeOut->elapsed;
}

void Notifier::shortenView()
{
    if (m_fadeIn->isRunning())
        m_giveWay = true;
    else if (m_visible->isRunning())
        endViewAtLeast();
}

void Notifier::endViewAtLeast()
{
    for (KaLuaGUI::ColorAnimation* stage : {m_visible, m_visibleImage})
        stage->duration = std::min(stage->duration, std::max(stage->elapsed, kLeastViewMilliseconds));
}

bool Notifier::OnFadeInFinished()
{
    if (m_giveWay)
        endViewAtLeast();
    m_visible->target = m_sprite;
    m_visible->play();
    m_visibleImage->target = m_image;
    m_visibleImage->play();
    return false;
}

bool Notifier::OnVisibleFinished()
{
    m_fadeOut->target = m_sprite;
    m_fadeOut->play();
    m_fadeOutImage->target = m_image;
    m_fadeOutImage->play();
    return false;
}

bool Notifier::OnNoticeClicked()
{
    if (!m_showing || m_fadeOut->isRunning())
        return false;
    m_fadeIn->stop();
    m_visible->stop();
    m_fadeInImage->stop();
    m_visibleImage->stop();
    OnVisibleFinished();
    return false;
}

bool Notifier::OnFadeOutFinished()
{
    releaseNotice();
    ShowNext();
    return false;
}

void Notifier::releaseNotice()
{
    if (m_fadeIn)
        m_fadeIn->onFinished.remove(this, &Notifier::OnFadeInFinished);
    if (m_visible)
        m_visible->onFinished.remove(this, &Notifier::OnVisibleFinished);
    if (m_fadeOut)
        m_fadeOut->onFinished.remove(this, &Notifier::OnFadeOutFinished);
    m_clicks.setVisible(false);
    if (KaI3DObject2* notice = m_clicks.parent())
        notice->removeChild(&m_clicks);
    m_gui.unload();
    m_showing = false;
    m_sprite = nullptr;
    m_image = nullptr;
    m_fadeIn = m_visible = m_fadeOut = nullptr;
    m_fadeInImage = m_visibleImage = m_fadeOutImage = nullptr;
}

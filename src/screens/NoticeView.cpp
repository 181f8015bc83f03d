/*
 * Drives one notice through its stages. show loads the GUI, checks every object the view drives,
 * hangs the notice under a place of its own in the parent and starts the fade-in. Each panel
 * stage's onFinished starts the next one, and the end of the fade-out releases the view and then
 * calls onGone. The picture's animations are started beside the panel's but never connected, so
 * the panel's stages set the pace. show calls release first, so one view can be reused notice
 * after notice.
 */
#include "screens/NoticeView.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaReadingTime.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"

#include <algorithm>

namespace {

// Computes the world matrices of a layout tree from the top down: a layout marks its children's
// matrices stale only as its own is computed again, so a moved layout's children follow it at
// once rather than when each is next asked.
void placeTree(KaI3DObject2& node)
{
    node.worldTransformationMatrix();
    KaArray<KaI3DObject2*>& kids = node.children();
    for (unsigned i = 0; i < kids.count(); ++i)
        placeTree(*static_cast<const KaArray<KaI3DObject2*>&>(kids)[i]);
}

} // namespace

NoticeView::NoticeView()
{
    // A percent size of 1 by 1 makes the place fill the parent; only the z size is kept as it was.
    m_place.setSizeType(KaLayout::Percent);
    m_place.setSize(KaVector3f32(1.0f, 1.0f, m_place.userSize().z));
    m_clicks.setSizeType(KaLayout::Percent);
    m_clicks.setSize(KaVector3f32(1.0f, 1.0f, m_clicks.userSize().z));
    // Hidden until a show succeeds, so no click is taken while nothing shows.
    m_clicks.setVisible(false);
    m_clicks.onClicked.add(this, &NoticeView::OnClicked, 0.0f);
}

NoticeView::~NoticeView()
{
    release();
    m_clicks.onClicked.remove(this, &NoticeView::OnClicked);
}

bool NoticeView::show(const Notice& notice, KaLayout& parent)
{
    // Drops any notice still held, removing the old animations' handlers before the GUI they
    // belong to is unloaded by the load below.
    release();
    m_gui.load(KaPath(notice.guiPath));

    m_notify = m_gui.layout("notify");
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

    // Every pointer the stage handlers use without a check is listed here. A null one stops show
    // before anything is attached or connected.
    const struct {
        const void* object;
        const char* kind;
        const char* name;
    } required[] = {
        {m_notify, "layout", "notify"},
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
            // Unloads the GUI just loaded, so a failed show leaves the view as empty as before.
            release();
            return false;
        }
    }

    // Each show puts the place back where it started, undoing the shifts of earlier moveDown
    // calls.
    m_place.setPosition(KaVector3f32(0.5f, 0.5f, 0.0f));
    // The click catcher goes under the notice so it covers it, and the notice goes under the place
    // so moveDown shifts both.
    m_notify->addChild(&m_clicks);
    m_place.addChild(m_notify);
    parent.addChild(&m_place);
    m_clicks.setVisible(true);
    m_fadeIn->onFinished.add(this, &NoticeView::OnFadeInFinished, 0.0f);
    m_visible->onFinished.add(this, &NoticeView::OnVisibleFinished, 0.0f);
    m_fadeOut->onFinished.add(this, &NoticeView::OnFadeOutFinished, 0.0f);
    text->setText(notice.text);
    if (notice.imagePath != "")
        image->load(KaPath(notice.imagePath));
    m_notify->setVisible(true);
    m_showing = true;
    m_shown = notice;
    // Clears a shortening asked for during an earlier notice.
    m_leastView = 0.0f;
    // From the start of its fade-in to the start of its fade-out the notice stays as long as its
    // text takes to read, and at least as long as its GUI file says; the picture stays as much
    // longer as the panel.
    const float fileView = std::max(m_fadeIn->duration + m_visible->duration, 0.0f);
    // Milliseconds go in and come out as microseconds, hence the factors of 1000. For example,
    // fade-in 500 plus full view 3000 gives fileView 3500; a readView of 5000 grows both full
    // views by 1500.
    const float readView = float(readingMicroseconds(notice.text, uint64_t(fileView * 1000.0f))) / 1000.0f;
    m_visible->duration += readView - fileView;
    m_visibleImage->duration += readView - fileView;
    m_fadeIn->target = m_sprite;
    m_fadeIn->play();
    m_fadeInImage->target = m_image;
    m_fadeInImage->play();
    return true;
}

void NoticeView::release()
{
    if (m_fadeIn)
        m_fadeIn->onFinished.remove(this, &NoticeView::OnFadeInFinished);
    if (m_visible)
        m_visible->onFinished.remove(this, &NoticeView::OnVisibleFinished);
    if (m_fadeOut)
        m_fadeOut->onFinished.remove(this, &NoticeView::OnFadeOutFinished);
    // The catcher is hidden and taken off the notice layout before the GUI that owns that layout
    // is unloaded.
    m_clicks.setVisible(false);
    if (KaI3DObject2* notice = m_clicks.parent())
        notice->removeChild(&m_clicks);
    m_gui.unload();
    if (KaI3DObject2* parent = m_place.parent())
        parent->removeChild(&m_place);
    m_showing = false;
    // isFadingOut, shownMilliseconds and shortenView check m_showing before using these pointers.
    m_notify = m_sprite = m_image = nullptr;
    m_fadeIn = m_visible = m_fadeOut = nullptr;
    m_fadeInImage = m_visibleImage = m_fadeOutImage = nullptr;
}

void NoticeView::moveDown()
{
    // Nothing to move without a notice, and a place of zero height would divide by zero below.
    if (!m_showing || m_place.ySize() <= 0.0f)
        return;
    const KaVector3f32 at = m_place.userPosition();
    // The step is the notice's height as a fraction of the place's: a notice 120 high in a place
    // 600 high adds 0.2 to y.
    m_place.setPosition(KaVector3f32(at.x, at.y + m_notify->ySize() / m_place.ySize(), at.z));
    // Recomputes the matrices now, so the moved notice is drawn in its new place this frame.
    placeTree(m_place);
}

bool NoticeView::isFadingOut() const
{
    return m_showing && m_fadeOut->isRunning();
}

float NoticeView::shownMilliseconds() const
{
    // Grows only while a panel stage runs, so two calls in one frame return the same value.
    return m_showing ? m_fadeIn->elapsed + m_visible->elapsed + m_fadeOut->elapsed : 0.0f;
}

void NoticeView::shortenView(float leastMilliseconds)
{
    if (!m_showing)
        return;
    m_leastView = leastMilliseconds;
    // During the fade-in the request is only stored, and OnFadeInFinished applies it. During the
    // fade-out the full view is already over, so nothing changes.
    if (!m_fadeIn->isRunning() && m_visible->isRunning())
        endViewAtLeast();
}

void NoticeView::endViewAtLeast()
{
    for (KaLuaGUI::ColorAnimation* stage : {m_visible, m_visibleImage})
        stage->duration = std::min(stage->duration, std::max(stage->elapsed, m_leastView));
}

bool NoticeView::OnFadeInFinished()
{
    if (m_leastView > 0.0f)
        endViewAtLeast();
    m_visible->target = m_sprite;
    m_visible->play();
    m_visibleImage->target = m_image;
    m_visibleImage->play();
    return false;
}

bool NoticeView::OnVisibleFinished()
{
    m_fadeOut->target = m_sprite;
    m_fadeOut->play();
    m_fadeOutImage->target = m_image;
    m_fadeOutImage->play();
    return false;
}

bool NoticeView::OnClicked()
{
    if (!m_showing || m_fadeOut->isRunning())
        return false;
    m_fadeIn->stop();
    m_visible->stop();
    m_fadeInImage->stop();
    m_visibleImage->stop();
    // Starts both fade-outs just as the natural end of the full view would.
    OnVisibleFinished();
    return false;
}

bool NoticeView::OnFadeOutFinished()
{
    // release comes before onGone, so a handler that shows the next notice finds this view free.
    release();
    onGone.call();
    return false;
}

#include "screens/BD.h"

#include "foundation/KaCore.h"
#include "foundation/KaFile.h"
#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaSingleton.h"
#include "game/Application.h"
#include "media/KaSoundManager.h"
#include "foundation/KaReadingTime.h"
#include "ui/KaInputMgr.h"

#include <AL/al.h>

#include <cstdio>

namespace {

const char* const kClickSound = "Sounds/SFX/Clic_prec-suiv.wav";
const char* const kNextUp = "2D/bd/Next.png";
const char* const kNextDown = "2D/bd/Next_over.png";
// Black, drawn over the whole window where the stage leaves it.
const char* const kBands = "2D/Menus/Common/Band.png";

// Placement on the 480 x 320 logical screen, and the depth of each piece above the strip's own.
const KaVector3f32 kScreenSize(480.0f, 320.0f, 0.0f);
const KaVector3f32 kCaptionSize(440.0f, 40.0f, 0.0f);
const float kCaptionX = 20.0f;
const float kCaptionY = 280.0f;
const float kNextX = 420.0f;
const float kNextY = 10.0f;
const float kBandsDepth = 0.0005f;
const float kPageDepthStep = 0.001f;
const float kCaptionDepth = 0.02f;
const float kNextDepth = 0.03f;

// "<folder><language>/<name>_<page><extension>", else the same in "en".
KaString localizedPagePath(const char* folder, const KaString& name, int page, const char* extension)
{
    char path[1024];
    std::snprintf(path, sizeof path, "%s%s/%s_%d%s", folder, KaCore::instance()->language().c_str(), name.c_str(),
                  page, extension);
    if (KaFile::Exists(path))
        return KaString(path);
    std::snprintf(path, sizeof path, "%s%s/%s_%d%s", folder, "en", name.c_str(), page, extension);
    return KaString(path);
}

// Appends one channel curve to a movement stream: its sample count, then the samples.
void writeCurve(KaString& stream, std::initializer_list<double> samples)
{
    stream << uint32_t(samples.size());
    for (double sample : samples)
        stream << sample;
}

} // namespace

BD::BD()
{
    m_pageSound.setRepeat(false);
    m_pageSound.finished.add(this, &BD::OnPageSoundFinished, 0.0f);
    m_fade.onFinished.add(this, &BD::OnFadeFinished, 0.0f);
    m_bands.visible = false;
    for (KaSprite& sprite : m_pageSprites)
        sprite.setParent(&m_stage);
    m_caption.setParent(&m_stage);
    m_nextButton.setParent(&m_stage);
    m_reading.onFinished.add(this, &BD::OnPageRead, 0.0f);
    m_guard.onEnded.add(this, &BD::OnGuardEnded, 0.0f);
    m_nextButton.onClick().add(this, &BD::OnNextClicked, 0.0f);
    m_blocker.setSize(kScreenSize);
    m_caption.visible = false;
    placeAt(0.0f);
}

BD::~BD()
{
    Unload();
    m_pageSound.finished.remove(this, &BD::OnPageSoundFinished);
    m_fade.onFinished.remove(this, &BD::OnFadeFinished);
    m_reading.onFinished.remove(this, &BD::OnPageRead);
    m_guard.onEnded.remove(this, &BD::OnGuardEnded);
    m_nextButton.onClick().remove(this, &BD::OnNextClicked);
}

void BD::placeAt(float z)
{
    m_depth = z;
    m_blocker.setPosition(KaVector3f32(0.0f, 0.0f, z));
    m_bands.setPosition(KaVector3f32(0.0f, 0.0f, z + kBandsDepth));
    for (int i = 0; i < kMaxPages; ++i)
        m_pageSprites[i].setPosition(KaVector3f32(0.0f, 0.0f, z + kPageDepthStep * float(i + 1)));
    m_caption.setPosition(KaVector3f32(kCaptionX, kCaptionY, z + kCaptionDepth));
    m_nextButton.setPosition(KaVector3f32(kNextX, kNextY, z + kNextDepth));
}

KaString BD::picturePath(const KaString& name, int page)
{
    return localizedPagePath("2D/bd/Colored/", name, page, ".png");
}

KaString BD::narrationPath(const KaString& name, int page)
{
    return localizedPagePath("Sounds/BDs/", name, page, ".ogg");
}

void BD::setOpacity(float opacity)
{
    for (KaSprite& sprite : m_pageSprites)
        sprite.setOpacity(opacity);
}

void BD::Display(const KaString& name, int pageCount, bool crossFade)
{
    Request request;
    request.name = name;
    request.pageCount = pageCount;
    request.crossFade = crossFade;
    if (pageCount < 0 || pageCount > kMaxPages) {
        request.pageCount = pageCount < 0 ? 0 : kMaxPages;
        logMessage("[BD::Display] The strip %s has %d pages; %d are shown.\n", logValue(name).c_str(), pageCount,
                   request.pageCount);
    }
    m_requests.pushBack(request);
    if (m_sequenceActive)
        return;
    m_sequenceActive = true;
    m_turnedByItself = false;
    // The new strip's own pages hold the place the last one held.
    m_guard.stop();
    KaMusic& music = Application::instance()->music();
    m_pausedMusic = music.sourceState() == AL_PLAYING;
    if (m_pausedMusic)
        music.pause();
    sequenceChanged.call();
    ShowNextPage();
}

void BD::ShowNextPage()
{
    if (m_pageIndex < m_pageCount) {
        showPage(m_pageIndex);
        return;
    }
    // Strips without pages are passed over.
    while (!m_requests.isEmpty() && m_requests.begin()->pageCount == 0)
        m_requests.erase(m_requests.begin());
    if (m_requests.isEmpty()) {
        endSequence();
        return;
    }
    const Request request = *m_requests.begin();
    m_requests.erase(m_requests.begin());
    m_stripName = request.name;
    m_pageCount = request.pageCount;
    m_crossFade = request.crossFade;
    m_pageIndex = 0;
    m_blocker.setEnable(true);
    if (m_nextButton.size().x == 0.0f) {
        m_nextButton.load(kNextUp, kNextDown, "");
        m_nextButton.setPosition(KaVector3f32(kNextX, kNextY, m_depth + kNextDepth));
    }
    if (m_bands.size().x == 0.0f) {
        m_bands.Load(kBands);
        m_bands.setSize(kScreenSize);
        m_bands.visible = false;
    }
    m_nextButton.setEnable(true);
    // The next button shows once the strip's first page is whole: never over the scene.
    m_nextButton.setVisible(false);
    if (m_pageSprites[0].opacity() == 1.0f) {
        // The pages shown (or the empty sprites before the first strip) fade out first.
        m_fadePending = true;
        StartFade(FadeOut);
        return;
    }
    // The previous strip's pages are partly faded: they go at once, so none of them lies over
    // the new strip's first page.
    releasePages();
    showPage(0);
}

void BD::showPage(int i)
{
    KaSprite& sprite = m_pageSprites[i];
    sprite.Load(picturePath(m_stripName, i));
    StartFade(FadeIn);

    char key[1024];
    std::snprintf(key, sizeof key, "%s_%d", m_stripName.c_str(), i);
    const KaString* found = Application::instance()->texts().value(key);
    const KaString text = found ? *found : KaString();
    m_caption.setSize(kCaptionSize);
    m_caption.setText(text);
    // The caption is written over its page once the page is whole (OnFadeFinished).
    m_caption.visible = false;

    // The page is read from when it is whole (OnFadeFinished).
    m_reading.stop();
    m_readingMilliseconds = double(readingMicroseconds(text, kLeastPageMicroseconds)) / 1000.0;
    m_pageRead = false;
    m_narrationOver = false;
    m_turnAsked = false;
    m_pageSound.load(KaPath(narrationPath(m_stripName, i)));
    // A narration that cannot be played ends at once: the page then stays while it is read.
    if (!m_pageSound.playOrStandIn(0))
        logMessage("[BD::ShowNextPage] The narration %s cannot be played; the page stays while its caption is read.\n",
                   logValue(m_pageSound.path()).c_str());
}

void BD::endSequence()
{
    // The blocker stays while the pages fade out.
    m_nextButton.setEnable(false);
    m_nextButton.setVisible(false);
    m_caption.visible = false;
    StartFade(FadeOut);
    m_sequenceActive = false;

    Application* application = Application::instance();
    KaMusic& music = application->music();
    if (application->MusicOn && music.path().size() != 0) {
        music.stop();
        music.play();
    } else if (m_pausedMusic) {
        music.stop();
    }
    m_pausedMusic = false;
    sequenceChanged.call();
    sequenceEnded.call();
}

void BD::loadFade(KaMovement2& movement, KaI3DObject* target, float z, Fade direction)
{
    KaString stream;
    stream.setTextMode(false);
    writeCurve(stream, {0.0});
    writeCurve(stream, {0.0});
    writeCurve(stream, {double(z)});
    writeCurve(stream, {0.0});
    writeCurve(stream, {1.0});
    if (direction == FadeIn)
        writeCurve(stream, {0.0, 1.0});
    else
        writeCurve(stream, {1.0, 0.0});
    stream.seek(0);
    movement.load(target, kFadeMilliseconds, stream);
}

void BD::StartFade(Fade direction)
{
    const bool crossing = m_crossFade && m_pageIndex > 0 && m_pageIndex <= kMaxPages;
    KaI3DObject* target = this;
    if (direction == FadeIn && m_pageIndex < kMaxPages)
        target = &m_pageSprites[m_pageIndex];
    else if (direction == FadeOut && crossing)
        target = &m_pageSprites[m_pageIndex - 1];
    // The target keeps its own depth; the strip object itself stays at the strip's.
    const float z = target == this ? position().z : target->position().z;
    loadFade(m_fade, target, z, direction);
    m_fade.playOnTarget(target);
    // The bands come with a strip's first page and go with its pages.
    if (direction == FadeOut || m_pageIndex == 0) {
        m_bands.visible = true;
        loadFade(m_bandsFade, &m_bands, m_bands.position().z, direction);
        m_bandsFade.playOnTarget(&m_bands);
    }
    // The next button answers a page once it is whole: a press made on it before (aimed at the
    // page before, or while this one fades in) is let go and turns nothing.
    if (direction == FadeIn)
        m_nextButton.setEnable(false);
    // A page cross-fading in comes over the one before, which stays whole under it until the new
    // page is whole (OnFadeFinished): the scene never shows through between two pages.
}

void BD::EndFades()
{
    // The end of one fade may start another (the fade-out before a strip, then its first page's
    // fade-in): a few rounds end them all.
    for (int round = 0; round < 4; ++round) {
        const bool bands = endFade(m_bandsFade);
        if (!endFade(m_fade) && !bands)
            return;
    }
}

bool BD::endFade(KaMovement2& fade)
{
    if (!fade.isRunning())
        return false;
    const double end = fade.startTime() + fade.duration();
    // The update reaching the end sets the last values, the next one ends the fade.
    fade.update(end);
    if (fade.isRunning())
        fade.update(end);
    return true;
}

void BD::startReading()
{
    // Under a cover the page is whole but not seen: its reading is held while covered.
    m_reading.start(m_readingMilliseconds);
}

void BD::setCovered(bool covered)
{
    m_covered = covered;
    m_reading.setHeld(covered);
}

void BD::turnPage()
{
    m_reading.stop();
    m_turnedByItself = !m_turnAsked;
    ++m_pageIndex;
    ShowNextPage();
}

bool BD::OnPageSoundFinished()
{
    // Only the narration of the page shown moves the strip on: a report after an unload, after
    // the end of the sequence or while a new strip waits for its first page finds none.
    if (!m_sequenceActive || m_fadePending || m_pageIndex >= m_pageCount)
        return false;
    m_narrationOver = true;
    if (m_turnAsked || m_pageRead)
        turnPage();
    return false;
}

bool BD::OnPageRead()
{
    m_pageRead = true;
    if (m_sequenceActive && m_narrationOver && !m_fadePending && m_pageIndex < m_pageCount)
        turnPage();
    return false;
}

bool BD::OnNextClicked()
{
    if (!m_sequenceActive || m_fade.isRunning())
        return false;
    KaSingleton<KaSoundManager>::instance()->playSound(kClickSound);
    m_turnAsked = true;
    // A narration told to its end reports nothing more: the page turns now. One still told is
    // stopped, and its report at the next frame turns the page.
    if (m_narrationOver)
        turnPage();
    else
        m_pageSound.stop();
    return false;
}

bool BD::OnFadeFinished()
{
    if (m_fadePending) {
        m_fadePending = false;
        showPage(m_pageIndex);
        return false;
    }
    if (m_sequenceActive) {
        // A page that cross-faded in is whole: the one before, under it, goes.
        if (m_crossFade && m_pageIndex > 0 && m_pageIndex < m_pageCount)
            m_pageSprites[m_pageIndex - 1].setOpacity(0.0f);
        m_caption.visible = true;
        m_nextButton.setVisible(true);
        startReading();
    } else {
        releasePages();
        // The strip is gone: what was pressed on it reaches nothing under it.
        KaInputMgr::instance()->holdPresses();
    }
    // What is now on screen, the page whole or the scene, came by itself or at the player's
    // click: only what came by itself holds a click on its way a moment more.
    if (m_turnedByItself)
        holdHurriedClicks();
    else
        answerClicks();
    return false;
}

void BD::answerClicks()
{
    if (!m_sequenceActive) {
        // The scene beneath answers.
        m_blocker.setEnable(false);
        return;
    }
    if (m_fadePending || m_fade.isRunning())
        return;
    // The presses made before the page could be seen, and the second click of a double click
    // made then, were aimed at what was there before and turn nothing.
    m_nextButton.setEnable(true);
    KaInputMgr::instance()->holdPresses();
}

void BD::holdHurriedClicks()
{
    // The player did not see the page turn or the strip end coming: a click meant for the page
    // before, its next button or the page itself, may still come. The blocker takes it, and the
    // page shown keeps its next button waiting.
    m_blocker.setEnable(true);
    // A fade ends at the frame after the one that drew its last step: the page whole, or the
    // strip gone, has been on screen since this frame's poll.
    m_guard.start(kHurriedClickMicroseconds, KaHurriedClickGuard::ShownByFrameBefore);
}

bool BD::OnGuardEnded()
{
    answerClicks();
    return false;
}

void BD::releasePages()
{
    for (KaSprite& sprite : m_pageSprites) {
        sprite.visible = false;
        sprite.unload();
    }
    m_bandsFade.stop();
    m_bands.visible = false;
}

void BD::Unload()
{
    const bool wasActive = m_sequenceActive;
    m_sequenceActive = false;
    m_requests.clear();
    m_pageCount = 0;
    m_pageIndex = 0;
    m_fadePending = false;
    m_reading.stop();
    m_blocker.setEnable(false);
    m_guard.stop();
    m_caption.unload();
    m_caption.visible = false;
    m_pageSound.stop();
    m_fade.stop();
    releasePages();
    m_nextButton.setVisible(false);
    m_nextButton.unload();
    m_bands.unload();
    if (wasActive && m_pausedMusic) {
        KaMusic& music = Application::instance()->music();
        if (music.sourceState() == AL_PAUSED)
            music.pause();
    }
    m_pausedMusic = false;
    if (wasActive)
        sequenceChanged.call();
}

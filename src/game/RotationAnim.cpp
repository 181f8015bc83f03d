/*
 * Runs the board transition one phase at a time. Each public entry starts one phase, and when that
 * phase's lower-board animation ends, a PhaseEnd listener starts the next step, until Open ends
 * the sequence. A phase's animations, target layouts and sound are found in the GUI file under the
 * phase name plus a suffix ("PlancheHaut", "Center", "PlancheBas" or "Sound"). The nine listeners
 * are members registered by address, one per sequence and step.
 */
#include "game/RotationAnim.h"

#include "foundation/KaSingleton.h"
#include "game/GuiParts.h"
#include "media/KaSoundManager.h"
#include "ui/KaCurveAnim2.h"

namespace {

const char kGuiFile[] = "GUI/RotationAnim.lua";
// Indexed by the Sequence and Step values, so their order follows the enums; (Portrait, Rotate)
// gives "portraitRotate".
const char* const kSequenceNames[] = {"landscape", "portrait", "stayLandscape"};
const char* const kStepNames[] = {"Close", "Rotate", "Open"};

// Gives the animation its target and plays it; false when either is missing.
template <class Animation>
bool playOn(Animation* animation, KaLayout* target)
{
    // runPhase takes a false for the lower board to mean the phase has no end callback to wait
    // for.
    if (!animation || !target)
        return false;
    animation->target = target;
    animation->play();
    return true;
}

} // namespace

RotationAnim::RotationAnim()
{
    // Each listener carries its own sequence and step, so one handler can tell which phase has
    // finished.
    for (int sequence = 0; sequence < 3; ++sequence) {
        for (int step = 0; step < 3; ++step)
            m_phaseEnds[sequence][step] = PhaseEnd{this, Sequence(sequence), Step(step)};
    }
}

RotationAnim::~RotationAnim() = default;

KaString RotationAnim::phaseName(Sequence sequence, Step step)
{
    return KaString(kSequenceNames[sequence]) + kStepNames[step];
}

void RotationAnim::Load()
{
    setName("rotationAnim");
    setSizeType(1);
    setSize(KaVector3f32(1.0f, 1.0f, userSize().z));
    m_gui.load(KaPath(kGuiFile));
    if (KaLayout* boards = requiredLayout(m_gui, "rotationAnim", kGuiFile))
        addChild(boards);
    setVisible(false);
    // Only the lower-board animations are listened to, because their end moves the sequence on;
    // (Landscape, Close) listens on "landscapeClosePlancheBas".
    for (int sequence = 0; sequence < 3; ++sequence) {
        for (int step = 0; step < 3; ++step) {
            PhaseEnd& end = m_phaseEnds[sequence][step];
            const KaString name = phaseName(end.sequence, end.step) + "PlancheBas";
            if (auto* lower = requiredPositionAnimation(m_gui, name.c_str(), kGuiFile))
                lower->onFinished.add(&end, &PhaseEnd::onFinished);
        }
    }
}

void RotationAnim::LandscapeClose() { runPhase(Landscape, Close); }
void RotationAnim::LandscapeRotate() { runPhase(Landscape, Rotate); }
void RotationAnim::LandscapeOpen() { runPhase(Landscape, Open); }
void RotationAnim::PortraitClose() { runPhase(Portrait, Close); }
void RotationAnim::PortraitRotate() { runPhase(Portrait, Rotate); }
void RotationAnim::PortraitOpen() { runPhase(Portrait, Open); }
void RotationAnim::StayLandscapeRotate() { runPhase(StayLandscape, Rotate); }
void RotationAnim::StayLandscapeOpen() { runPhase(StayLandscape, Open); }

void RotationAnim::runPhase(Sequence sequence, Step step)
{
    const KaString phase = phaseName(sequence, step);
    // Close shows the layout and endPhase hides it after Open, so it stays visible across the
    // three steps.
    if (step == Close)
        setVisible(true);
    // The signal fires before the opening animations start, while the boards still cover the
    // screens.
    if (step == Open)
        signalOf(sequence).call();
    playOn(requiredPositionAnimation(m_gui, (phase + "PlancheHaut").c_str(), kGuiFile),
           requiredLayout(m_gui, "plancheHaut", kGuiFile));
    if (step == Rotate)
        playOn(requiredRotationAnimation(m_gui, (phase + "Center").c_str(), kGuiFile),
               requiredLayout(m_gui, "center", kGuiFile));
    const bool lowerPlays = playOn(requiredPositionAnimation(m_gui, (phase + "PlancheBas").c_str(), kGuiFile),
                                   requiredLayout(m_gui, "plancheBas", kGuiFile));
    playSound(phase);
    // With no lower-board animation no callback will come, so the phase ends inside this call and
    // the next phase runs from here in turn.
    if (!lowerPlays)
        endPhase(sequence, step);
}

void RotationAnim::endPhase(Sequence sequence, Step step)
{
    // Open hides the layout before opened fires; Close is followed by Rotate, and Rotate by Open.
    if (step == Open) {
        setVisible(false);
        opened.call();
    } else {
        runPhase(sequence, Step(step + 1));
    }
}

bool RotationAnim::PhaseEnd::onFinished()
{
    owner->endPhase(sequence, step);
    return false;
}

void RotationAnim::playSound(const KaString& phase)
{
    const KaVariant sound = m_gui.value(phase + "Sound");
    // A missing key, a value of another type and an empty path all play nothing.
    if (sound.type() != KaVariant::String)
        return;
    const KaString path = sound.toString();
    if (path.size() != 0)
        KaSingleton<KaSoundManager>::instance()->playSound(path);
}

KaSignal0Param& RotationAnim::signalOf(Sequence sequence)
{
    // Any other value falls back to the landscape signal.
    switch (sequence) {
    case Portrait:
        return portraitSignal;
    case StayLandscape:
        return stayLandscapeSignal;
    case Landscape:
    default:
        return landscapeSignal;
    }
}

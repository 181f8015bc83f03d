#pragma once

#include "foundation/KaObject.h"
#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "warp/KaWarp.h"

// A marker of a scene: a small animated button drawn at a point of the scene, which fires
// its name when clicked. The display it shows through belongs to the scene.
class KaWarpMarker : public KaObject
{
public:
    KaWarpMarker();
    // Disconnects from its display's button, which must still exist.
    ~KaWarpMarker() override;

    // Listens to the clicks of the new display's button instead of the previous one's.
    void setDisplay(KaWarp::MarkerDisplay* display);
    KaWarp::MarkerDisplay* display() const { return m_display; }
    const KaString& name() const { return m_name; }
    void setName(const KaString& name) { m_name = name; }

    // Fires clicked with the marker's name; lets the click go on.
    bool onButtonClicked();

    KaSignal1Param<KaString> clicked;

private:
    KaWarp::MarkerDisplay* m_display;
    KaString m_name;
};

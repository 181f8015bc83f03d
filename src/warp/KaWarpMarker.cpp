/*
 * Ties a marker to its display's button: setDisplay removes the click handler from the old button
 * before adding it to the new one, and the destructor passes null to disconnect.
 */
#include "warp/KaWarpMarker.h"

KaWarpMarker::KaWarpMarker() : m_display(nullptr)
{
}

KaWarpMarker::~KaWarpMarker()
{
    setDisplay(nullptr);
}

void KaWarpMarker::setDisplay(KaWarp::MarkerDisplay* display)
{
    if (m_display)
        m_display->button.button.onClick.remove(this, &KaWarpMarker::onButtonClicked);
    m_display = display;
    if (m_display)
        m_display->button.button.onClick.add(this, &KaWarpMarker::onButtonClicked, 0.0f);
}

bool KaWarpMarker::onButtonClicked()
{
    clicked.call(m_name);
    return false;
}

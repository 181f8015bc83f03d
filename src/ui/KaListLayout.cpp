/*
 * Arranges the list inside updateSize. One pass measures the children, the base layout is then
 * sized in pixels to fit them plus the spacing, and a second pass places each child, after which
 * the user's own size settings are put back.
 */
#include "ui/KaListLayout.h"

#include <cfloat>

namespace {

const float kEpsilon = 1.1920929e-7f;

float largest(float a, float b)
{
    return a < b ? b : a;
}

// The spacing held between lo and hi (a NaN bound holds nothing).
float held(float spacing, float lo, float hi)
{
    if (spacing > hi)
        return hi;
    if (spacing < lo)
        return lo;
    return spacing;
}

} // namespace

KaListLayout::KaListLayout()
    : direction(0.0f, 1.0f, 0.0f), minimumMargin(-1000000.0f, -1000000.0f, -1000000.0f),
      maximumMargin(FLT_MAX, FLT_MAX, FLT_MAX)
{
}

KaListLayout::~KaListLayout() = default;

void KaListLayout::updateSize()
{
    if (!m_sizeDirty)
        return;
    KaLayout::updateSize();
    const int savedSizeType = m_sizeType;
    const KaVector3f32 savedUserSize = m_userSize;

    const unsigned count = childCount();
    // offset is where the next child starts and extent is the far corner of everything so far, per
    // axis; two 100x20 children going down give offset (0, 40) and extent (100, 40).
    KaVector3f32 offset;
    KaVector3f32 extent;
    for (unsigned i = 0; i < count; ++i) {
        const KaVector3f32 size = child(i)->size();
        const KaVector3f32 end = offset + size;
        extent = KaVector3f32(largest(extent.x, end.x), largest(extent.y, end.y), largest(extent.z, end.z));
        offset += size.scaled(direction.x, direction.y, direction.z);
    }

    const float width = xSize();
    const float height = ySize();
    KaVector3f32 spacing;
    // The free space is split across count - 1 gaps: a height of 60 minus an extent of 40 over one
    // gap gives 20. With fewer than two children there is no gap, so it stays zero before being
    // held.
    if (count >= 2)
        spacing = KaVector3f32(width - extent.x, height - extent.y, 0.0f - extent.z) / float(count - 1);
    spacing.x = held(spacing.x, minimumMargin.x * width, maximumMargin.x * width);
    spacing.y = held(spacing.y, minimumMargin.y * height, maximumMargin.y * height);
    spacing.z = held(spacing.z, minimumMargin.z * 0.0f, maximumMargin.z * 0.0f);

    // Guards count - 1, which would wrap for an unsigned zero.
    const float gaps = count ? float(count - 1) : 0.0f;
    // The size is made a pixel size and marked dirty again, so the second base pass sizes the list
    // to the children plus the spacing.
    m_sizeType = Pixel;
    m_sizeDirty = true;
    m_userSize = extent + spacing * gaps;
    KaLayout::updateSize();

    offset = KaVector3f32();
    for (unsigned i = 0; i < count; ++i) {
        KaI3DObject2* item = child(i);
        const KaVector3f32 size = item->size();
        KaVector3f32 centre = offset + size / 2.0f;
        if (KaLayout* layout = dynamic_cast<KaLayout*>(item)) {
            layout->setPositionType(Percent);
            const float w = xSize();
            const float h = ySize();
            // Percent positions divide by the list's size; when a side is near zero the child is
            // centred instead of dividing by it.
            if (w > kEpsilon && h > kEpsilon && this->size().z > kEpsilon)
                centre = KaVector3f32(centre.x / w, centre.y / h, centre.z);
            else
                centre = KaVector3f32(0.5f, 0.5f, 0.0f);
        }
        item->setPosition(centre);
        offset += size.scaled(direction.x, direction.y, direction.z) + spacing;
    }

    // Puts back the user's settings; the size computed by the second pass stays.
    m_sizeType = savedSizeType;
    m_userSize = savedUserSize;
}

/*
 * Out-of-line virtual destructor, so derived objects delete correctly through KaObject pointers.
 */
#include "foundation/KaObject.h"

KaObject::~KaObject() = default;

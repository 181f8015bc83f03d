#pragma once

// Root base of engine and game objects: any of them can be destroyed through a KaObject
// pointer, which is what the deferred-deletion list does.
class KaObject {
public:
    KaObject() = default;
    KaObject(const KaObject&) = default;
    KaObject& operator=(const KaObject&) = default;
    virtual ~KaObject();
};

#pragma once
// How the camera of a room looks, as the program keeps it, and where the wall ahead shows on
// the screen at that look.
#include <optional>
#include <string>

// The camera turned `yaw` degrees to the left and `pitch` degrees up, over a field of view
// `fov` degrees high. A room is entered looking straight ahead at its wall ahead.
struct CameraLook {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float fov = 45.0f;

    // The look a room's script sets with LookAt(yaw, pitch) and SetFOV(fov): LookAt turns to the
    // right by its yaw and looks down by its pitch, a pitch of 90 or more counting back from 360
    // (350 looks ten degrees up).
    static CameraLook fromScript(long long yaw, long long pitch, float fov);

    // The look one function of a room's script sets (`function <name>()` up to the `end` at the
    // start of a line that closes it), read from its calls LookAt(yaw, pitch) and SetFOV(fov);
    // empty, with a line on stderr, when the script cannot be read or the function does not make
    // both calls with numbers.
    static std::optional<CameraLook> fromScriptFunction(const std::string& path, const std::string& name);

    // The pixel of the wall ahead (a size × size face, rows top first) the look points at.
    void pointed(int size, float& x, float& y) const;

    // Where the pixel (x, y) of the wall ahead (a size × size face, rows top first) shows on a
    // width × height screen at this look, in its pixels from the top-left corner; false when the
    // pixel lies behind the eye.
    bool shows(float x, float y, int size, float width, float height, float& screenX, float& screenY) const;
};

/*
 * Turns a room script's LookAt and SetFOV calls into a camera look, and maps pixels of the wall
 * ahead to and from the screen at that look. fromScriptFunction reads the script, cuts out one
 * function's body, pulls the numbers out with regexes and hands them to fromScript. pointed and
 * shows work from the resulting yaw, pitch and fov in degrees, converting them with kRadians.
 */
#include "CameraLook.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

const float kRadians = 3.14159265f / 180.0f;

} // namespace

CameraLook CameraLook::fromScript(long long yaw, long long pitch, float fov)
{
    // The % keeps the sign of pitch, so 350 gives -10 and -10 stays -10; both become a pitch of
    // 10, ten degrees up.
    const long long down = pitch % 360 < 90 ? pitch % 360 : pitch % 360 - 360;
    // Negated because LookAt turns right, while yaw here turns left: a script yaw of 370 becomes
    // -10.
    return CameraLook{float(-(yaw % 360)), float(-down), fov};
}

std::optional<CameraLook> CameraLook::fromScriptFunction(const std::string& path, const std::string& name)
{
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "make-sample-data: %s cannot be read\n", path.c_str());
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const std::string script = text.str();
    const std::string opening = "function " + name + "()";
    const size_t start = script.find(opening);
    // An npos start is passed through to end, so the single check below covers both a missing
    // function and a missing closing end.
    const size_t end = start == std::string::npos ? start : script.find("\nend", start);
    if (end == std::string::npos) {
        std::fprintf(stderr, "make-sample-data: %s has no function %s\n", path.c_str(), name.c_str());
        return std::nullopt;
    }
    const std::string body = script.substr(start, end - start);
    std::smatch look, field;
    const std::regex lookAt(R"(\bLookAt\(\s*(-?\d+)\s*,\s*(-?\d+)\s*\))");
    const std::regex setFov(R"(\bSetFOV\(\s*(\d+(?:\.\d+)?)\s*\))");
    // Only the first match of each call in the body is used.
    if (!std::regex_search(body, look, lookAt) || !std::regex_search(body, field, setFov)) {
        std::fprintf(stderr, "make-sample-data: %s: %s does not call both LookAt and SetFOV with numbers\n",
                     path.c_str(), name.c_str());
        return std::nullopt;
    }
    return fromScript(std::stoll(look[1]), std::stoll(look[2]), std::stof(field[1]));
}

void CameraLook::pointed(int size, float& x, float& y) const
{
    // The look's direction, (-sin yaw cos pitch, sin pitch, -cos yaw cos pitch), met by the
    // wall ahead one unit from the eye.
    const float half = 0.5f * float(size);
    // At yaw 0 and pitch 45, x is half and y is 0: the middle of the top row.
    x = half * (1.0f - std::tan(yaw * kRadians));
    y = half * (1.0f - std::tan(pitch * kRadians) / std::cos(yaw * kRadians));
}

bool CameraLook::shows(float x, float y, int size, float width, float height, float& screenX, float& screenY) const
{
    const float half = 0.5f * float(size);
    // The pixel's direction from the eye, turned back by the yaw and then by the pitch into
    // the camera's axes.
    const float dx = x / half - 1.0f, dy = 1.0f - y / half, dz = -1.0f;
    const float cy = std::cos(yaw * kRadians), sy = std::sin(yaw * kRadians);
    const float cp = std::cos(pitch * kRadians), sp = std::sin(pitch * kRadians);
    const float ax = dx * cy - dz * sy, az = dx * sy + dz * cy;
    const float by = dy * cp + az * sp, bz = -dy * sp + az * cp;
    // A bz of zero or more means the pixel is level with or behind the eye.
    if (bz >= 0.0f)
        return false;
    const float reach = std::tan(0.5f * fov * kRadians);
    // fov is the vertical angle, so the horizontal reach is widened by the aspect ratio width /
    // height.
    screenX = 0.5f * width * (1.0f + ax / -bz / (reach * width / height));
    screenY = 0.5f * height * (1.0f - by / -bz / reach);
    return true;
}

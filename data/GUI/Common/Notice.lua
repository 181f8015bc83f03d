-- The fades of a notice, for the panel ("fadeIn", "visible", "fadeOut", played on "sprite") and
-- for the icon (the same names with "Image" added, played on "image"): each fades in over fade
-- milliseconds, stays for stay milliseconds and fades out over fade milliseconds along outCurve.
-- Notice GUI files run this file, then call NoticeFades.
local function fades(suffix, fade, stay, outCurve)
  KaColorLinearAnimation{ name = "fadeIn" .. suffix, duration = fade,
    startValue = {255, 255, 255, 0}, endValue = {255, 255, 255, 255}, curve = {0, 1} }
  KaColorLinearAnimation{ name = "visible" .. suffix, duration = stay,
    startValue = {255, 255, 255, 255}, endValue = {255, 255, 255, 255}, curve = {0, 1} }
  KaColorLinearAnimation{ name = "fadeOut" .. suffix, duration = fade,
    startValue = {255, 255, 255, 255}, endValue = {255, 255, 255, 0}, curve = outCurve }
end

function NoticeFades(fade, stay, outCurve)
  fades("", fade, stay, outCurve)
  fades("Image", fade, stay, outCurve)
end

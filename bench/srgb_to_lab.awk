# One colour code (#rrggbb) a line to CIELAB under D50, one "L a b" line
# each, as ArgyllCMS's xicclu reads them: sRGB's curve, its primaries
# adapted to D50 (Bradford), as LittleCMS's built-in sRGB profile has them
# (within 0.03 of huebox-convert's own conversion).
function hex(s,   i, v) {
    v = 0
    for (i = 1; i <= 2; i++)
        v = v * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
    return v
}
function linear(v) { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4 }
function f(t) { return t > 216 / 24389 ? t ^ (1 / 3) : (24389 / 27 * t + 16) / 116 }
{
    code = tolower($1)
    sub(/^#/, "", code)
    r = linear(hex(substr(code, 1, 2)))
    g = linear(hex(substr(code, 3, 2)))
    b = linear(hex(substr(code, 5, 2)))
    x = (0.4360747 * r + 0.3850649 * g + 0.1430804 * b) / 0.9642
    y = 0.2225045 * r + 0.7168786 * g + 0.0606169 * b
    z = (0.0139322 * r + 0.0971045 * g + 0.7141733 * b) / 0.8249
    printf "%.6f %.6f %.6f\n", 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))
}

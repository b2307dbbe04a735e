/*
 * Small value types for 2D and 3D vectors and colours, with the interpolation and angle helpers
 * that work on them. Arithmetic goes component by component and returns new values; only the
 * compound assignments change their object. Nothing here checks its input, so a zero divisor or a
 * NaN passes through into the result.
 */
#pragma once

#include <cmath>
#include <numbers>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares the floats exactly, with no tolerance; computed values that should be equal may
    // differ in the last bits.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 does not turn into a Vec3 unnoticed.
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    // A default colour is opaque white, which differs from Clear(), where all four channels are 0.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// `t` is not limited: from 0 to 10, 0.25 gives 2.5 but 1.5 gives 15. Callers that need to stay
// between the ends clamp `t` first.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// NaN fails both comparisons and is returned as it is.
constexpr float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

constexpr float DegreesToRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// Turns a vector counter-clockwise (y up) by an angle in degrees.
inline Vec2 RotateDegrees(Vec2 v, float degrees) {
    // An unturned vector comes back bit for bit, without the cost of the trigonometry.
    if (degrees == 0) return v;
    float radians = DegreesToRadians(degrees);
    float c = std::cos(radians), s = std::sin(radians);
    // Turning (1, 0) by 90 degrees has c near 0 and s = 1, giving about (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine

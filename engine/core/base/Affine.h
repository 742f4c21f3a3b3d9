#pragma once
// Affine 4×4 matrices (bottom row 0 0 0 1) composed and applied four lanes at a time where the machine
// has SSE2. Every lane does the same multiplications and additions in the same order as the plain glm
// expressions named beside each function, so the results are the same to the bit on either path.
#include <cmath>

#include <glm/glm.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::Affine {

// out = parent × local, both affine: out[j] = vec4(mat3(parent) * vec3(local[j]), 0) for j < 3 and
// out[3] = vec4(mat3(parent) * vec3(local[3]) + vec3(parent[3]), 1).
inline void Compose(const glm::mat4& parent, const glm::mat4& local, glm::mat4& out) {
#if defined(__SSE2__)
    const float* p = &parent[0][0];
    const float* l = &local[0][0];
    const __m128 c0 = _mm_loadu_ps(p), c1 = _mm_loadu_ps(p + 4), c2 = _mm_loadu_ps(p + 8), c3 = _mm_loadu_ps(p + 12);
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 w1 = _mm_set_ps(1.f, 0.f, 0.f, 0.f);
    float* o = &out[0][0];
    for (int j = 0; j < 4; ++j) {
        const float* lj = l + 4 * j;
        __m128 r = _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(lj[0])), _mm_mul_ps(c1, _mm_set1_ps(lj[1]))),
                              _mm_mul_ps(c2, _mm_set1_ps(lj[2])));
        if (j == 3) r = _mm_add_ps(r, c3);
        r = _mm_and_ps(r, xyz);
        if (j == 3) r = _mm_or_ps(r, w1);
        _mm_storeu_ps(o + 4 * j, r);
    }
#else
    const glm::mat3 p3(parent);
    for (int j = 0; j < 3; ++j) out[j] = glm::vec4(p3 * glm::vec3(local[j]), 0.f);
    out[3] = glm::vec4(p3 * glm::vec3(local[3]) + glm::vec3(parent[3]), 1.f);
#endif
}

// The box of centre c and half sizes e after m, as its centre and half sizes:
// centre = vec3(m * vec4(c, 1)), half[i] = |m[0][i]| e.x + |m[1][i]| e.y + |m[2][i]| e.z.
inline void Box(const glm::mat4& m, const glm::vec3& c, const glm::vec3& e, glm::vec3& centre, glm::vec3& half) {
#if defined(__SSE2__)
    const float* p = &m[0][0];
    const __m128 c0 = _mm_loadu_ps(p), c1 = _mm_loadu_ps(p + 4), c2 = _mm_loadu_ps(p + 8), c3 = _mm_loadu_ps(p + 12);
    // glm's mat4 × vec4: (m0 x + m1 y) + (m2 z + m3 w), here with w = 1.
    __m128 at = _mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(c.x)), _mm_mul_ps(c1, _mm_set1_ps(c.y))),
                           _mm_add_ps(_mm_mul_ps(c2, _mm_set1_ps(c.z)), _mm_mul_ps(c3, _mm_set1_ps(1.f))));
    const __m128 abs = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128 h = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(_mm_and_ps(c0, abs), _mm_set1_ps(e.x))),
                                     _mm_mul_ps(_mm_and_ps(c1, abs), _mm_set1_ps(e.y))),
                          _mm_mul_ps(_mm_and_ps(c2, abs), _mm_set1_ps(e.z)));
    alignas(16) float a[4], b[4];
    _mm_store_ps(a, at);
    _mm_store_ps(b, h);
    centre = {a[0], a[1], a[2]};
    half = {b[0], b[1], b[2]};
#else
    centre = glm::vec3(m * glm::vec4(c, 1));
    half = glm::vec3(0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) half[i] += std::abs(m[j][i]) * e[j];
#endif
}

} // namespace eng::Affine

/*
 * Times single quaternion and matrix operations on small fixed inputs. Each loop hands its result
 * to DoNotOptimize, then nudges an input for the next round; that nudge is inside the timed loop
 * and counts towards the figure.
 */
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <benchmark/benchmark.h>

namespace engine {
namespace {

// Inputs vary per iteration so the compiler cannot fold the work away.
struct Inputs {
    Vector3 position{1.f, -2.f, 3.f};
    Quaternion rotation = Quaternion::Euler(20.f, 40.f, 60.f);
    Quaternion other = Quaternion::Euler(-50.f, 120.f, 10.f);
    Vector3 scale{2.f, 0.5f, 1.5f};

    // Costs an Euler conversion and a quaternion product, far more than the single float addition
    // other loops use.
    void Advance() {
        position.x += 1e-3f;
        rotation = rotation * Quaternion::Euler(0.1f, 0.f, 0.f);
    }
};

void RotateVector(benchmark::State& state) {
    Inputs in;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in.rotation * in.position);
        // Moving x alone is enough to vary the input and keeps the cost of Advance() out.
        in.position.x += 1e-3f;
    }
}
BENCHMARK(RotateVector);

void EulerAngles(benchmark::State& state) {
    Inputs in;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in.rotation.EulerAngles());
        in.Advance();
    }
}
BENCHMARK(EulerAngles);

void Slerp(benchmark::State& state) {
    Inputs in;
    float t = 0.f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quaternion::SlerpUnclamped(in.rotation, in.other, t));
        // Passes 1 after about 10,000 iterations; the unclamped form then extrapolates, where a
        // clamped one would repeat the same end result.
        t += 1e-4f;
    }
}
BENCHMARK(Slerp);

void Trs(benchmark::State& state) {
    Inputs in;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Matrix4x4::TRS(in.position, in.rotation, in.scale));
        in.position.x += 1e-3f;
    }
}
BENCHMARK(Trs);

void MatrixProduct(benchmark::State& state) {
    Inputs in;
    Matrix4x4 a = Matrix4x4::TRS(in.position, in.rotation, in.scale);
    // Scale and position trade places here, so b differs from a in all three parts.
    const Matrix4x4 b = Matrix4x4::TRS(in.scale, in.other, in.position);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a * b);
        a.m[12] += 1e-3f;
    }
}
BENCHMARK(MatrixProduct);

void MatrixInverse(benchmark::State& state) {
    Inputs in;
    Matrix4x4 trs = Matrix4x4::TRS(in.position, in.rotation, in.scale);
    for (auto _ : state) {
        benchmark::DoNotOptimize(trs.Inverse());
        trs.m[12] += 1e-3f;
    }
}
BENCHMARK(MatrixInverse);

void TransformPoint(benchmark::State& state) {
    Inputs in;
    // Built once outside the loop, so only the point's transformation is timed, not TRS.
    const Matrix4x4 trs = Matrix4x4::TRS(in.position, in.rotation, in.scale);
    Vector3 point{0.5f, 0.25f, -1.f};
    for (auto _ : state) {
        benchmark::DoNotOptimize(trs.MultiplyPoint3x4(point));
        point.x += 1e-3f;
    }
}
BENCHMARK(TransformPoint);

} // namespace
} // namespace engine

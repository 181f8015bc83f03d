// One animation frame with many movements and curve animations running, and the cost of
// starting and stopping an animation (the running list's insert and erase).
#include "foundation/KaArray.h"
#include "media/Ka3DObject.h"
#include "media/Ka3DObject2.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaMovement2.h"
#include "ui/KaMovement3.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

KaArray<double> ramp()
{
    KaArray<double> curve;
    for (int i = 0; i <= 16; ++i)
        curve.append(i / 16.0);
    return curve;
}

// Frames of n movements (half absolute, half relative, on position, rotation and opacity)
// that never end within the run.
void BM_UpdateAllMovements(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<std::unique_ptr<Ka3DObject>> widgets;
    std::vector<std::unique_ptr<KaMovement>> movements;
    for (int i = 0; i < n; ++i) {
        widgets.emplace_back(new Ka3DObject);
        KaMovement* movement = (i % 2) ? static_cast<KaMovement*>(new KaMovement2) : new KaMovement3;
        movement->setDuration(1e12);
        for (KaMovement::Channel c : {KaMovement::PositionX, KaMovement::RotationZ, KaMovement::Opacity})
            movement->curve(c) = ramp();
        movement->playOnTarget(widgets.back().get());
        movements.emplace_back(movement);
    }
    for (auto _ : state)
        KaAnimation::updateAll();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateAllMovements)->Arg(10)->Arg(1000);

// Frames of n colour animations on object-tree nodes.
void BM_UpdateAllColorAnimations(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<std::unique_ptr<Ka3DObject2>> nodes;
    std::vector<std::unique_ptr<KaCurveAnim2<Ka3DObject2, KaColor>>> animations;
    for (int i = 0; i < n; ++i) {
        nodes.emplace_back(new Ka3DObject2);
        animations.emplace_back(new KaCurveAnim2<Ka3DObject2, KaColor>);
        KaCurveAnim2<Ka3DObject2, KaColor>& anim = *animations.back();
        anim.end = KaColor(255, 128, 0, 255);
        anim.curve = ramp();
        anim.duration = 1e12f;
        anim.target = nodes.back().get();
        anim.method = &Ka3DObject2::setColor;
        anim.play();
    }
    for (auto _ : state)
        KaAnimation::updateAll();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateAllColorAnimations)->Arg(10)->Arg(1000);

// play() and stop() of one animation while n others run (stop erases from the list's front).
void BM_PlayStop(benchmark::State& state)
{
    const int n = int(state.range(0));
    Ka3DObject widget;
    std::vector<std::unique_ptr<KaMovement2>> others;
    for (int i = 0; i < n; ++i) {
        others.emplace_back(new KaMovement2);
        others.back()->setDuration(1e12);
        others.back()->playOnTarget(&widget);
    }
    KaMovement2 movement;
    movement.playOnTarget(&widget);
    movement.stop();
    for (auto _ : state) {
        movement.play();
        movement.stop();
    }
}
BENCHMARK(BM_PlayStop)->Arg(0)->Arg(1000);

} // namespace

BENCHMARK_MAIN();

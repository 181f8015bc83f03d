// The flat draw list's frame over a tree of layouts: untouched, with one leaf moved, and with
// the window resized (everything recomputed). The lazy scheme should make the first two cost
// about the same and far less than the third. Debug drawing is off, so no OpenGL is needed.
#include "foundation/KaSingleton.h"
#include "ui/KaLayout.h"
#include "ui/KaMainWindow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Screens of rows of cells in Percent sizes and positions under the main window, as a GUI
// file builds them: n layouts in all.
class Tree {
public:
    explicit Tree(int n)
    {
        window()->setSize(KaVector3f32(1024, 768, 0));
        const int perRow = 10;
        while (int(m_layouts.size()) < n) {
            KaLayout* row = add(window(), 1.0f, 0.1f);
            // Sized before its children come, as a loader that reads sizes first would.
            row->size();
            for (int i = 0; i < perRow && int(m_layouts.size()) < n; ++i) {
                KaLayout* cell = add(row, 0.08f, 0.9f);
                cell->setPosition(KaVector3f32(0.05f + 0.1f * i, 0.5f, 0));
                m_leaves.push_back(cell);
            }
        }
        frame();
    }
    ~Tree()
    {
        for (auto it = m_layouts.rbegin(); it != m_layouts.rend(); ++it)
            it->reset();
    }

    static KaMainWindow* window() { return KaSingleton<KaMainWindow>::instance(); }
    static void frame() { window()->drawList2D.call(); }
    KaLayout* leaf(size_t i) { return m_leaves[i % m_leaves.size()]; }

private:
    KaLayout* add(KaLayout* parent, float w, float h)
    {
        m_layouts.emplace_back(new KaLayout);
        KaLayout* layout = m_layouts.back().get();
        layout->setSizeType(KaLayout::Percent);
        layout->setSize(KaVector3f32(w, h, 0));
        parent->addChild(layout);
        return layout;
    }

    std::vector<std::unique_ptr<KaLayout>> m_layouts;
    std::vector<KaLayout*> m_leaves;
};

void BM_LayoutFrameUntouched(benchmark::State& state)
{
    Tree tree(int(state.range(0)));
    for (auto _ : state)
        Tree::frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutFrameUntouched)->Arg(100)->Arg(1000);

void BM_LayoutFrameOneLeafMoved(benchmark::State& state)
{
    Tree tree(int(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        tree.leaf(i)->setPosition(KaVector3f32(0.01f * float(i % 50), 0.5f, 0));
        ++i;
        Tree::frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutFrameOneLeafMoved)->Arg(100)->Arg(1000);

void BM_LayoutFrameWindowResized(benchmark::State& state)
{
    Tree tree(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        Tree::window()->setSize(KaVector3f32(float(1024 + (i++ % 2)), 768, 0));
        Tree::frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutFrameWindowResized)->Arg(100)->Arg(1000);

} // namespace

BENCHMARK_MAIN();

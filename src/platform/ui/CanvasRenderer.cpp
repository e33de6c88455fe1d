/*
 * Turns object trees into draw items from back to front, and finds the graphic under a point by
 * searching from front to back. Walk hands the matrix and combined alpha down the tree, so each
 * graphic receives its finished placement. Hit returns the first match, so it must try whatever is
 * drawn later before whatever is drawn earlier.
 */
#include "platform/ui/CanvasRenderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/render/DrawList.h"
#include "platform/ui/ButtonGroup.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ParticleEffect.h"

namespace engine {
namespace {

// `parentToCanvas` maps the parent's local units to canvas units, so each object costs one product.
void Walk(DrawList& list, SceneObject& o, const Affine2& parentToCanvas, float alpha, bool isRoot,
          std::span<SceneObject* const> leftOut) {
  if (!o.activeInHierarchy() || std::find(leftOut.begin(), leftOut.end(), &o) != leftOut.end()) return;
  float a = alpha;
  for (std::size_t k = 0; k < o.componentCount(); ++k) {
    Component& c = o.component(k);
    // This does not ask whether the canvas is enabled, so a disabled nested canvas does not hand
    // its children to the outer one.
    if (c.drawRole() == Component::DrawRole::Canvas && !isRoot) return;  // a nested canvas draws in its own order
    if (c.drawRole() != Component::DrawRole::Group || !c.enabled()) continue;
    const auto& g = static_cast<const ButtonGroup&>(c);
    // Under an alpha of 0.5, a group at 0.5 gives 0.25, or 0.5 when it ignores its parents.
    a = g.ignoreParentGroups ? g.alpha : a * g.alpha;
  }
  if (a <= 0.001f) return;
  const Transform& t = o.transform();
  const Affine2 toCanvas = parentToCanvas * t.LocalMatrix();
  // Graphics fill a rectangle starting at (0,0), hence the shift to rectMin; particles and
  // children are placed from the object's origin and take toCanvas.
  const Affine2 xf = toCanvas * Affine2::Trs(t.rectMin(), 0, {1, 1});
  for (std::size_t k = 0; k < o.componentCount(); ++k) {
    Component& c = o.component(k);
    if (!c.isActiveAndEnabled()) continue;
    if (c.drawRole() == Component::DrawRole::Graphic)
      static_cast<const Graphic&>(c).Populate(list, xf, t.size(), a);
    else if (c.drawRole() == Component::DrawRole::Particles)
      static_cast<const ParticleEffect&>(c).Populate(list, toCanvas, a);
  }
  for (std::size_t k = 0; k < o.childCount(); ++k) Walk(list, o.child(k), toCanvas, a, false, leftOut);
}

Graphic* Hit(SceneObject& o, Vec2 screen) {
  if (!o.activeInHierarchy()) return nullptr;
  // Such a group takes its whole subtree out of the search, so the press can reach what lies
  // behind.
  for (std::size_t k = 0; k < o.componentCount(); ++k)
    if (auto* g = dynamic_cast<ButtonGroup*>(&o.component(k)); g && g->enabled() && !g->blocksRaycasts) return nullptr;
  // Children are drawn over their parent and later siblings over earlier ones, so they are tried
  // in reverse, before the object's own components.
  for (std::size_t k = o.childCount(); k-- > 0;)
    if (Graphic* g = Hit(o.child(k), screen)) return g;
  for (std::size_t k = o.componentCount(); k-- > 0;) {
    auto* g = dynamic_cast<Graphic*>(&o.component(k));
    if (g && g->isActiveAndEnabled() && g->raycastTarget && g->ContainsScreenPoint(screen)) return g;
  }
  return nullptr;
}

}  // namespace

void CanvasRenderer::Build(DrawList& list, std::span<SceneObject* const> leftOut) {
  list.Clear();
  for (Canvas* canvas : Canvas::Ordered()) BuildCanvas(list, *canvas, leftOut);
}

void CanvasRenderer::BuildCanvas(DrawList& list, Canvas& canvas, std::span<SceneObject* const> leftOut) {
  SceneObject& root = canvas.gameObject();
  // World units to reference canvas units, origin bottom left; a nested canvas is placed by the
  // outermost one, so it draws where it stands.
  const Affine2 rootWorld = canvas.Outermost().transform().WorldMatrix();
  const Affine2 worldToCanvas =
      Affine2::Trs({DrawList::referenceWidth / 2, DrawList::referenceHeight / 2}, 0, {1, 1}) * rootWorld.Inverse();
  // Walk applies the root's own local matrix, so it needs the parent's matrix here; the root's
  // would count that step twice.
  const Transform* up = root.transform().parent();
  Walk(list, root, up ? worldToCanvas * up->WorldMatrix() : worldToCanvas, 1, true, leftOut);
}

Graphic* CanvasRenderer::Raycast(Vec2 screen) {
  const auto& canvases = Canvas::Ordered();
  for (std::size_t k = canvases.size(); k-- > 0;)
    if (Graphic* g = Hit(canvases[k]->gameObject(), screen)) return g;
  return nullptr;
}

}  // namespace engine

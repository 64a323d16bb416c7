// The catalogue and element lookups of the rebuild of the stored sets.
#include "addon/busqueda_catalogo.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "core/errors.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"

namespace addon {
namespace {

// One compared field: its key in the record, the stored value and the catalogue record's.
struct Campo {
  // Used in the error text when the stored field is missing; the comparison itself goes through
  // the member pointer.
  const char* clave;
  // A pointer to member, so one constant reads its field from whichever stored product is being
  // looked up.
  std::optional<double> ProductoGuardado::*guardado;
};

// Whether the record matches: the name first, then each number in order, stopping at the first
// difference. The record is written with the catalogue's untranslated name; one a Catalan session
// once wrote with the Catalan names still finds its products, in either language. A stored
// product without a field that is reached is a fault of the record.
template <class R>
bool coincide(const R& r, const ProductoGuardado& p, std::initializer_list<std::pair<Campo, double>> campos) {
  if (!r.nombradoComo(p.nombre)) return false;
  for (const auto& [campo, valor] : campos) {
    const std::optional<double>& g = p.*campo.guardado;
    // The missing field is reported only once the name and the earlier fields agree. A glass
    // lacking U raises nothing against a record whose FS already differs, and throws at the first
    // one whose name and FS match.
    if (!g)
      throw core::FileError("En el registro guardado de los conjuntos, al producto «" + p.nombre + "» le falta «" +
                            campo.clave + "»");
    // Exact comparison of doubles with no tolerance: a stored 0.034 does not match a record of
    // 0.0341, nor one that differs only in its last binary digit.
    if (*g != valor) return false;
  }
  return true;
}

// Null entries in the list are skipped. The result shares ownership with the catalogue, and an
// error thrown by the predicate ends the search instead of moving on to the next record.
template <class R, class F>
std::shared_ptr<R> primero(const std::vector<std::shared_ptr<R>>& catalogo, F&& coincideCon) {
  for (const auto& r : catalogo)
    if (r && coincideCon(*r)) return r;
  return nullptr;
}

// The candidates must not be null, since each one examined is dereferenced unchecked.
template <class E, class H>
std::vector<E*> porNombre(const std::vector<E*>& candidatos, const std::vector<std::string>& nombres, const H& nombre,
                          std::vector<std::string>* sinDistinguir) {
  std::vector<E*> r;
  // Marks elements by position, not by name: with candidates A, B, A and names A, A the result is
  // the first and the third, and another mention of A would find nothing left.
  std::vector<bool> tomado(candidatos.size(), false);
  std::map<std::string, std::size_t> veces;
  for (const std::string& buscado : nombres) {
    // Counts the mention even when no element is found for it; the second pass needs the totals.
    ++veces[buscado];
    for (std::size_t i = 0; i < candidatos.size(); ++i) {
      if (tomado[i] || candidatos[i]->get(nombre) != buscado) continue;
      tomado[i] = true;
      r.push_back(candidatos[i]);
      break;
    }
  }
  // Runs after the first pass because the counts must be complete. With two elements named V1, the
  // names {V1} give 2 > 1 and V1 is reported, while {V1, V1} give 2 > 2 and it is not.
  if (sinDistinguir)
    for (const std::string& buscado : nombres) {
      const auto llevan =
          std::count_if(candidatos.begin(), candidatos.end(), [&](const E* e) { return e->get(nombre) == buscado; });
      // The list is appended to, not cleared, so a name the caller already had in it is not added
      // again either.
      const bool visto = std::find(sinDistinguir->begin(), sinDistinguir->end(), buscado) != sinDistinguir->end();
      if (static_cast<std::size_t>(llevan) > veces[buscado] && !visto) sinDistinguir->push_back(buscado);
    }
  return r;
}

const Campo kConductividad{"conductividad", &ProductoGuardado::conductividad};
const Campo kU{"U", &ProductoGuardado::U};
const Campo kFS{"FS", &ProductoGuardado::FS};

}  // namespace

ProductoGuardado guardado(const Producto& p) {
  ProductoGuardado g;
  g.nombre = p.nombreGuardado();
  g.conductividad = p.conductividad;
  // Kept for the copy that the insulation lookup makes; it takes no part in the matching.
  g.espesor = p.espesor;
  return g;
}

ProductoGuardado guardado(const ProductoAcabado& p) {
  ProductoGuardado g;
  g.nombre = p.nombreGuardado();
  g.conductividad = p.conductividad;
  return g;
}

ProductoGuardado guardado(const ProductoPlaca& p) {
  ProductoGuardado g;
  g.nombre = p.nombreGuardado();
  g.conductividad = p.conductividad;
  return g;
}

ProductoGuardado guardado(const ProductoVidrio& p) {
  ProductoGuardado g;
  g.nombre = p.nombreGuardado();
  g.U = p.U;
  g.FS = p.FS;
  // Carried in the record only: the glass lookup compares name, FS and U, so a changed ID does not
  // stop a match.
  g.ID = p.id;
  return g;
}

ProductoGuardado guardado(const ProductoMarco& p) {
  ProductoGuardado g;
  g.nombre = p.nombreGuardado();
  g.U = p.U;
  g.ID = p.id;
  return g;
}

std::shared_ptr<ProductoAcabado> buscar(const std::vector<std::shared_ptr<ProductoAcabado>>& catalogo,
                                        const ProductoGuardado& p) {
  return primero(catalogo, [&](const ProductoAcabado& r) { return coincide(r, p, {{kConductividad, r.conductividad}}); });
}

std::shared_ptr<ProductoPlaca> buscar(const std::vector<std::shared_ptr<ProductoPlaca>>& catalogo,
                                      const ProductoGuardado& p) {
  return primero(catalogo, [&](const ProductoPlaca& r) { return coincide(r, p, {{kConductividad, r.conductividad}}); });
}

std::shared_ptr<ProductoVidrio> buscar(const std::vector<std::shared_ptr<ProductoVidrio>>& catalogo,
                                       const ProductoGuardado& p) {
  // FS goes before U, so a stored glass lacking both is reported as lacking FS.
  return primero(catalogo, [&](const ProductoVidrio& r) { return coincide(r, p, {{kFS, r.FS}, {kU, r.U}}); });
}

std::shared_ptr<ProductoMarco> buscar(const std::vector<std::shared_ptr<ProductoMarco>>& catalogo,
                                      const ProductoGuardado& p) {
  return primero(catalogo, [&](const ProductoMarco& r) { return coincide(r, p, {{kU, r.U}}); });
}

std::shared_ptr<Producto> buscar(const std::vector<std::shared_ptr<Producto>>& catalogo, const ProductoGuardado& p) {
  const auto r =
      primero(catalogo, [&](const Producto& c) { return coincide(c, p, {{kConductividad, c.conductividad}}); });
  // Tested before the thickness: a product the catalogue no longer holds gives null even when its
  // stored thickness is missing too.
  if (!r) return nullptr;
  if (!p.espesor)
    throw core::FileError("En el registro guardado de los conjuntos, al producto «" + p.nombre + "» le falta «espesor»");
  // The catalogue's record is shared, so writing the thickness into it would change it for its
  // other holders. A record of thickness 5 found for a stored 8 stays at 5, and the copy carries
  // 8.
  auto propio = std::make_shared<Producto>(*r);
  propio->espesor = *p.espesor;
  return propio;
}

const CalidadHueco* calidadNombrada(const std::vector<std::shared_ptr<CalidadHueco>>& calidades,
                                    std::string_view texto) {
  // The pointer returned is not owning: it is valid only while the class is kept alive by the list
  // or another owner.
  for (const auto& c : calidades)
    if (c && c->nombradoComo(texto)) return c.get();
  return nullptr;
}

std::string claveEstanqueidad(const std::vector<std::shared_ptr<CalidadHueco>>& calidades, const std::string& texto) {
  const CalidadHueco* c = calidadNombrada(calidades, texto);
  return c ? c->nombreGuardado() : texto;
}

std::vector<model::Cerramiento*> elementosPorNombre(const std::vector<model::Cerramiento*>& candidatos,
                                                    const std::vector<std::string>& nombres,
                                                    std::vector<std::string>* sinDistinguir) {
  return porNombre(candidatos, nombres, model::Cerramiento::nombre, sinDistinguir);
}

std::vector<model::Hueco*> elementosPorNombre(const std::vector<model::Hueco*>& candidatos,
                                              const std::vector<std::string>& nombres,
                                              std::vector<std::string>* sinDistinguir) {
  return porNombre(candidatos, nombres, model::Hueco::nombre, sinDistinguir);
}

}  // namespace addon

// The project's exchange with its host arrays: the host envelope row's element class, and the
// export followed by a rating. The export itself is in proyecto_exportacion.cpp.
#include "core/encoding.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

namespace {

// Family, mode and contact of a host envelope row, and the element class it reads into.
struct ClaseFila {
  std::string_view tipo;
  std::string_view modo;
  std::string_view contacto;
  const orm::ClassInfo& (*clase)();
};

template <class T>
const orm::ClassInfo& claseDe() {
  return orm::info<T>();
}

const ClaseFila kClasesFila[] = {
    {"Fachada", "Por defecto", "aire", &claseDe<FachadaExteriorDefecto>},
    {"Fachada", "Estimadas", "aire", &claseDe<FachadaExteriorEstimada>},
    {"Fachada", "Conocidas", "aire", &claseDe<FachadaExteriorConocida>},
    {"Fachada", "Por defecto", "terreno", &claseDe<FachadaTerrenoDefecto>},
    {"Fachada", "Estimadas", "terreno", &claseDe<FachadaTerrenoEstimada>},
    {"Fachada", "Conocidas", "terreno", &claseDe<FachadaTerrenoConocida>},
    {"Cubierta", "Por defecto", "aire", &claseDe<CubiertaExteriorDefecto>},
    {"Cubierta", "Estimadas", "aire", &claseDe<CubiertaExteriorEstimada>},
    {"Cubierta", "Conocidas", "aire", &claseDe<CubiertaExteriorConocida>},
    {"Cubierta", "Por defecto", "terreno", &claseDe<CubiertaTerrenoDefecto>},
    {"Cubierta", "Estimadas", "terreno", &claseDe<CubiertaTerrenoEstimada>},
    {"Cubierta", "Conocidas", "terreno", &claseDe<CubiertaTerrenoConocida>},
    {"Suelo", "Por defecto", "aire", &claseDe<SueloExteriorDefecto>},
    {"Suelo", "Estimadas", "aire", &claseDe<SueloExteriorEstimada>},
    {"Suelo", "Conocidas", "aire", &claseDe<SueloExteriorConocida>},
    {"Partición Interior", "Por defecto", "vertical", &claseDe<ParticionInteriorVerticalDefecto>},
    {"Partición Interior", "Estimadas", "vertical", &claseDe<ParticionInteriorVerticalEstimada>},
    {"Partición Interior", "Conocidas", "vertical", &claseDe<ParticionInteriorVerticalConocida>},
    // A party wall's row has no mode: any text at position 8 (its length) will do.
    {"Fachada", "", "edificio", &claseDe<Medianera>},
    {"Partición Interior", "Por defecto", "horizontal superior", &claseDe<ParticionHorizontalSuperiorDefecto>},
    {"Partición Interior", "Estimadas", "horizontal superior", &claseDe<ParticionHorizontalSuperiorEstimada>},
    {"Partición Interior", "Conocidas", "horizontal superior", &claseDe<ParticionHorizontalSuperiorConocida>},
    {"Partición Interior", "Por defecto", "horizontal inferior", &claseDe<ParticionHorizontalInferiorDefecto>},
    {"Partición Interior", "Estimadas", "horizontal inferior", &claseDe<ParticionHorizontalInferiorEstimada>},
    {"Partición Interior", "Conocidas", "horizontal inferior", &claseDe<ParticionHorizontalInferiorConocida>},
    // Floors on the ground: a known floor is handed to the host as an estimated slab and comes back
    // as one; a row in the known mode is read by the known class.
    {"Suelo", "Por defecto", "terreno", &claseDe<SueloTerrenoDefecto>},
    {"Suelo", "Estimadas", "terreno", &claseDe<SueloTerrenoEstimado>},
    {"Suelo", "Conocidas", "terreno", &claseDe<SueloTerrenoConocido>},
};

}  // namespace

const orm::ClassInfo* claseCerramientoTarvo(const Value& fila) {
  if (!fila.isList() && !fila.isTuple()) return nullptr;
  const core::List& c = fila.items();
  if (c.size() < 9) return nullptr;
  const Value tipo = convierteAUnicode(c[1]), modo = convierteAUnicode(c[8]), contacto = convierteAUnicode(c.back());
  for (const ClaseFila& f : kClasesFila)
    if (tipo == Value(f.tipo) && (f.modo.empty() || modo == Value(f.modo)) && contacto == Value(f.contacto))
      return &f.clase();
  // A floor on the ground of any other mode is a known one.
  if (tipo == Value("Suelo") && contacto == Value("terreno")) return &orm::info<SueloTerrenoConocido>();
  return nullptr;
}

void Proyecto::exportarYCalculoCalificacion() {
  exportarAAplicacionTarvo();
  tarvo().calculoCalificacion();
}

}  // namespace model

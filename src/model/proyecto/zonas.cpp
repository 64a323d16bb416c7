// Zones, subzones, shading patterns and shading polygons: their declarations and the zone area check.
#include "model/proyecto/zonas.hpp"

#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/proyecto/declarations.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

using namespace orm;

// Declares the fields, links and reverse relations of the four record classes, and implements the
// lookup of a zone by name and the floor area check. The schema of `Zona` attaches that check to
// its area field as a hook, which calls `validadorSuperficie` on the record. Each link names the
// reverse relation it feeds: subzones reach their root through `Zona::subzonas`, the relation the
// check adds up, and polygons reach their pattern through `PatronSombra::poligonosSombra`.
void Zona::schema(ClassBuilder& b) {
  // The floor area is checked against the subzones' areas.
  b.registry()
      .entry(kCopiaConInstalacion)
      .field(nombre, CharField{.verbose_name = "Nombre", .required = true, .unico = false})
      .field(superficie, FloatField{.verbose_name = "Superficie (m²)", .required = true})
      .link(proyecto, ForeignKey{.model = "Proyecto", .related_name = Proyecto::zonas})
      .hook(superficie, [](const Model& m) { return static_cast<const Zona&>(m).validadorSuperficie(); });
  b.related(subzonas);
  b.related(cerramientos);
  b.related(instalaciones);
  b.attribute(datosOriginalTarvo);
}

// Built on the schema of `Zona`, so only the link to the root is added here. The root may itself
// be a subzone, which allows several levels.
void Subzona::schema(ClassBuilder& b) {
  b.bases<Zona>().registry().link(zonaRaiz, ForeignKey{.model = "Zona", .related_name = Zona::subzonas});
}

void PatronSombra::schema(ClassBuilder& b) {
  b.registry()
      .link(proyecto, ForeignKey{.model = "Proyecto", .related_name = Proyecto::patronesSombra, .required = true})
      .field(nombre, CharField{.verbose_name = "Nombre", .required = true, .unico = false})
      .field(datosOriginalTarvo, ListField{.required = false})
      .computed(Calculado::listadoCoordenadasPoligonos,
                [](const Model& m) { return static_cast<const PatronSombra&>(m).listadoCoordenadasPoligonos(); })
      .computed(Calculado::arrayPorcentajesSombra,
                [](const Model& m) { return static_cast<const PatronSombra&>(m).arrayPorcentajesSombra(); });
  b.related(poligonosSombra);
  b.related(cerramientos);
  b.related(huecos);
}

void PoligonoSombra::schema(ClassBuilder& b) {
  b.registry()
      .link(patronSombra,
            ForeignKey{.model = "PatronSombra", .related_name = PatronSombra::poligonosSombra, .required = true})
      .field(datosOriginalTarvo, ListField{.required = false});
  // Corners in degrees: azimuth from -180 to 180, elevation above the horizon from 0 to 90, bounds
  // included.
  for (int n = 1; n <= 4; ++n) {
    // Labels count from 1 and the arrays from 0: n = 1 gives "Acimut1" with `acimuts[0]`, n = 4
    // gives "Elevacion4" with `elevaciones[3]`.
    const std::string i = std::to_string(n);
    const auto k = static_cast<std::size_t>(n - 1);
    b.field(*acimuts[k], FloatField{.verbose_name = "Acimut" + i, .min = -180.0, .max = 180.0, .required = true});
    b.field(*elevaciones[k], FloatField{.verbose_name = "Elevacion" + i, .min = 0.0, .max = 90.0, .required = true});
  }
}

// A project's zone by name (the envelope and the installations find theirs through it).
Model* Proyecto::getZona(const Value& nombre) const {
  // Names are not declared unique, so with two zones of the same name the first in the relation's
  // order is returned. The result is null when none matches, and callers must check for it.
  for (Zona* f : related(Proyecto::zonas))
    if (Model* z = f; z->value(Zona::nombre) == nombre) return z;
  return nullptr;
}

// `Zona` is declared ahead of `Subzona`, which takes it as its base.
void declareZonas(Module& m) {
  m.declare<Zona>();
  m.declare<Subzona>();
  m.declare<PatronSombra>();
  m.declare<PoligonoSombra>();
}

Messages Zona::validadorSuperficie() const {
  // The field's own errors come first and end the check, so the comparison further down works on
  // an area that has passed them.
  Messages propios = errores(superficie, {.required = true});
  if (!propios.empty()) return propios;
  const std::vector<Subzona*> hijas = related(subzonas);
  if (hijas.empty()) return Messages{};
  const std::string nombreZona = core::hostText(value(nombre));
  double suma = 0.0;
  // Direct subzones only: the areas of a subzone's own subzones are not added, as they lie within
  // its area.
  for (const Subzona* s : hijas) {
    const Value area = s->value(superficie);
    // An unset area is reported instead of counted as zero, which could let an incomplete sum
    // pass.
    if (!area.isNumber())
      return Messages{"No se puede calcular la suma de superficies de las subzonas pertenecientes a " + nombreZona};
    suma += area.asReal();
  }
  // Equality is allowed: in a zone of 100 m², subzones of 60 and 40 pass, while 60 and 41 give the
  // message. A sum below the zone's area is accepted too.
  if (suma > at(superficie))
    return Messages{"La suma de las superficies de las subzonas supera la superficie de la zona " + nombreZona};
  return Messages{};
}

}  // namespace model

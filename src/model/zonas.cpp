// Declarations of zones, subzones, shading patterns and shading polygons.
#include "model/zonas.hpp"

#include "model/declarations.hpp"

namespace model {

using namespace orm;

void Zona::schema(ClassBuilder& b) {
  // `superficie` is the zone's floor area, m².
  b.registry()
      .field("nombre", CharField{.verbose_name = "Nombre", .required = true, .unico = false})
      .field("superficie", FloatField{.required = true})
      .link("proyecto", ForeignKey{.model = "Proyecto", .related_name = "zonas"});
}

void Subzona::schema(ClassBuilder& b) {
  b.bases<Zona>().registry().link("zonaRaiz", ForeignKey{.model = "Zona", .related_name = "subzonas"});
}

void PatronSombra::schema(ClassBuilder& b) {
  b.registry()
      .link("proyecto", ForeignKey{.model = "Proyecto", .related_name = "patronesSombra", .required = true})
      .field("nombre", CharField{.verbose_name = "Nombre", .required = true, .unico = false})
      .field("datosOriginalTarvo", ListField{.required = false});
}

void PoligonoSombra::schema(ClassBuilder& b) {
  b.registry()
      .link("patronSombra", ForeignKey{.model = "PatronSombra", .related_name = "poligonosSombra", .required = true})
      .field("datosOriginalTarvo", ListField{.required = false});
  // Corners in degrees: azimuth from -180 to 180, elevation above the horizon from 0 to 90, bounds
  // included.
  for (int n = 1; n <= 4; ++n) {
    const std::string i = std::to_string(n);
    b.field("acimut" + i, FloatField{.verbose_name = "Acimut" + i, .min = -180.0, .max = 180.0, .required = true});
    b.field("elevacion" + i, FloatField{.verbose_name = "Elevacion" + i, .min = 0.0, .max = 90.0, .required = true});
  }
}

void declareZonas(Module& m) {
  m.declare<Zona>();
  m.declare<Subzona>();
  m.declare<PatronSombra>();
  m.declare<PoligonoSombra>();
}

}  // namespace model

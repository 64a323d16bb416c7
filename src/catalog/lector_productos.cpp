// The catalogue reader's icon, insulation, board and finish readers, and the helpers every sorted
// reader shares.
#include <algorithm>

#include "addon/estado.hpp"
#include "catalog/columnas.hpp"
#include "catalog/lector.hpp"
#include "core/numtext.hpp"

namespace catalog {
namespace {

// What the three product classes take from their row alike.
void leerComun(const LectorCatalogo& lector, const FilaCatalogo& fila, addon::ProductoComun& p,
               const std::string& nombre, const std::string& memoria, const std::string& caracteristicas) {
  p.nombre = nombre;
  p.nombreSinTraducir = textoDe(fila, "nombre");
  p.nombreCatalan = gemeloCatalan(fila, "nombre");
  p.memoria = memoria;
  p.caracteristicas = caracteristicas;
  p.url = textoDe(fila, "url");
  p.imagen = textoDe(fila, "imagenComplemento");
  // Must be set before the icon query below, which takes the material's ID from p.id.
  p.id = fila.at("ID");
  // One query for each product; the rows found are matched against the state's icon list, so the
  // icons have to be loaded before the products.
  p.iconos = iconosDe(lector.consulta({.nombreTabla = "Norvane_Relacion_IconoMaterial",
                                       .nombreCampo1 = "material",
                                       .valorCampo1 = p.id}),
                      addon::estado().listadoIconos);
}

}  // namespace

std::vector<FilaCatalogo> LectorCatalogo::filasProveedorOrdenadas(std::string_view tabla) const {
  // The supplier is taken from the state at the time of the call, so it must be set before any
  // sorted reader runs.
  std::vector<FilaCatalogo> filas = filasDe(tabla, "proveedor", addon::estado().idProveedor);
  // Mostly they come in that order already: looked at first, they are not moved.
  if (!std::is_sorted(filas.begin(), filas.end(), filaMenor)) std::stable_sort(filas.begin(), filas.end(), filaMenor);
  return filas;
}

std::string LectorCatalogo::textoIdioma(const FilaCatalogo& fila, std::string_view columna) const {
  // The column read depends on the reader's language; callers wanting the untranslated text use
  // textoDe with the plain column name.
  return textoDe(fila, columnaIdioma(columna, idioma_));
}

std::vector<FilaCatalogo> LectorCatalogo::filasDe(std::string_view tabla, std::string_view columna,
                                                  const core::Value& valor) const {
  return consulta({.nombreTabla = std::string(tabla), .nombreCampo1 = std::string(columna), .valorCampo1 = valor});
}

std::vector<addon::IconoPtr> LectorCatalogo::catalogreaderIconos() const {
  std::vector<addon::IconoPtr> iconos;
  // Icons go through filasDe rather than the sorted helper, so they stay in the order the query
  // returns.
  for (const FilaCatalogo& fila : filasDe("Norvane_Icono", "proveedor", addon::estado().idProveedor)) {
    auto i = std::make_shared<addon::Icono>();
    i->nombre = textoDe(fila, "nombre");
    i->imagen = textoDe(fila, "imagen");
    i->tip = textoIdioma(fila, "tip");
    i->id = fila.at("ID");
    iconos.push_back(std::move(i));
  }
  return iconos;
}

std::vector<double> LectorCatalogo::catalogreaderEspesoresMaterial(const core::Value& idMaterial) const {
  std::vector<double> espesores;
  for (const FilaCatalogo& fila : filasDe("Norvane_EspesorMaterial", "material", idMaterial)) {
    // The rounding to one decimal also clears what the product leaves in binary: 0.07 m gives
    // 7.000000000000001 and is kept as 7.0, while 0.125 m gives 12.5.
    espesores.push_back(core::num::pyRound(numeroDe(fila, "espesor") * 100.0, 1));  // m → cm
  }
  // Ascending by value, whatever order the rows had; repeated thicknesses stay repeated.
  std::sort(espesores.begin(), espesores.end());
  return espesores;
}

std::vector<std::shared_ptr<addon::Producto>> LectorCatalogo::catalogreaderAislamientos() const {
  std::vector<std::shared_ptr<addon::Producto>> productos;
  for (const FilaCatalogo& fila : filasProveedorOrdenadas("Norvane_MaterialAislamiento")) {
    // The thicknesses take a query of their own for each material; one without rows there gets an
    // empty list and is still offered.
    auto p = std::make_shared<addon::Producto>(textoIdioma(fila, "nombre"), catalogreaderEspesoresMaterial(fila.at("ID")),
                                               numeroDe(fila, "conductividad"), textoIdioma(fila, "descripcion"));
    // The name and description passed are p's own fields, so the constructor call above must come
    // first; leerComun then assigns each to itself, which leaves it unchanged.
    leerComun(*this, fila, *p, p->nombre, p->memoria, textoIdioma(fila, "caracteristicas"));
    p->espesorMaximo = numeroDe(fila, "espesorMaximo");
    productos.push_back(std::move(p));
  }
  return productos;
}

std::vector<std::shared_ptr<addon::ProductoPlaca>> LectorCatalogo::catalogreaderPlacas() const {
  std::vector<std::shared_ptr<addon::ProductoPlaca>> placas;
  for (const FilaCatalogo& fila : filasProveedorOrdenadas("Norvane_MaterialPlaca")) {
    auto p = std::make_shared<addon::ProductoPlaca>();
    // A board has no thickness list: besides the common fields it takes only its conductivity.
    leerComun(*this, fila, *p, textoIdioma(fila, "nombre"), textoIdioma(fila, "descripcion"),
              textoIdioma(fila, "caracteristicas"));
    p->conductividad = numeroDe(fila, "conductividad");
    placas.push_back(std::move(p));
  }
  return placas;
}

std::vector<std::shared_ptr<addon::ProductoAcabado>> LectorCatalogo::catalogreaderAcabados() const {
  std::vector<std::shared_ptr<addon::ProductoAcabado>> acabados;
  for (const FilaCatalogo& fila : filasProveedorOrdenadas("Norvane_MaterialAcabado")) {
    auto p = std::make_shared<addon::ProductoAcabado>();
    leerComun(*this, fila, *p, textoIdioma(fila, "nombre"), textoIdioma(fila, "descripcion"),
              textoIdioma(fila, "caracteristicas"));
    p->nombreCompleto = textoIdioma(fila, "nombreCompleto");
    // These two names are read from the plain columns, so they do not follow the reader's language
    // as nombreCompleto does.
    p->nombreAcabado1 = textoDe(fila, "nombreAcabado1");
    p->nombreAcabado2 = textoDe(fila, "nombreAcabado2");
    p->conductividad = numeroDe(fila, "conductividad");
    acabados.push_back(std::move(p));
  }
  return acabados;
}

}  // namespace catalog

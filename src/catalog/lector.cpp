// The catalogue reader's supplier, version and default-price readers and the version check.
#include "catalog/lector.hpp"

#include <array>

#include "addon/estado.hpp"
#include "catalog/cambio.hpp"
#include "catalog/columnas.hpp"
#include "catalog/registro.hpp"
#include "core/cerrojo.hpp"
#include "core/errors.hpp"
#include "tarvo/host.hpp"

namespace catalog {
namespace {

// The ten value columns of the default economic values, in their fixed order.
constexpr std::array<std::string_view, 10> kColumnasPrecios{
    "precioGasNatural",  "precioGasoleo",       "precioElectricidad",         "precioGLP",
    "precioCarbon",      "precioBiocarburante", "precioBiomasaNoDensificada", "precioBiomasaDensificada",
    "incrementoPrecio",  "tipoInteres",
};

}  // namespace

LectorCatalogo::LectorCatalogo(BaseCatalogo base, std::string idioma, std::string fabricante)
    : base_(std::move(base)), idioma_(std::move(idioma)), fabricante_(std::move(fabricante)) {}

// The language is read once, before the pending change is finished, so that terminaCambioPendiente
// and the reader returned work with the same one even if the host's setting changes in between.
LectorCatalogo LectorCatalogo::delComplemento(const addon::fixeddata::DatosFijos& fijos) {
  BaseCatalogo base(fijos.DirectorioDoc, fijos.fabricante);
  std::string idioma = tarvo::host().idioma();
  // A folder another run holds is in the middle of an update, which finishes its own change.
  if (const core::CerrojoDeCarpeta cerrojo(base.DirectorioBD()); cerrojo.tomado()) {
    // The lock belongs to the enclosing if, so it is held while the change is finished and
    // released before the reader is built; the reader itself holds no lock. An exception derived
    // from std::exception ends here and the reader is still returned.
    try {
      const CambioPendiente pendiente = terminaCambioPendiente(base, idioma, fijos.fabricante);
      // A removed record is reported first and alone: `conservados` is looked at only in the other
      // states, and when it is empty nothing is logged.
      if (pendiente.estado == CambioPendiente::Estado::Retirado) {
        registro().warn("{}", lineaRegistroRetirado(pendiente));
      } else if (!pendiente.conservados.empty()) {
        registro().warn("{}", lineaCambioTerminado(pendiente));
      }
    } catch (const std::exception& e) {
      registro().warn("Exception: {}", e.what());
    }
  }
  // `base` and `idioma` may be moved from only here, since the steps above still use them.
  return LectorCatalogo(std::move(base), std::move(idioma), fijos.fabricante);
}

// The comparison is left to the query, and the first row in query order wins; further matches are
// ignored without a warning.
FilaCatalogo LectorCatalogo::primeraFila(std::string_view tabla, std::string_view columna,
                                         const core::Value& valor) const {
  std::vector<FilaCatalogo> filas =
      consulta({.nombreTabla = std::string(tabla), .nombreCampo1 = std::string(columna), .valorCampo1 = valor});
  if (filas.empty()) {
    throw core::FileError("La tabla «" + std::string(tabla) + "» del catálogo no tiene ninguna fila cuyo «" +
                              std::string(columna) + "» sea " + core::toText(valor),
                          base_.ruta().string());
  }
  return std::move(filas.front());
}

// Works in two phases: every column is read into a local state first, and the shared state is
// touched only once all reads have succeeded. A column added here needs both its read and its
// move.
void LectorCatalogo::catalogreaderProveedor() const {
  const FilaCatalogo fila = primeraFila("Norvane_Proveedor", "nombre", core::Value(fabricante_));
  addon::EstadoComplemento leido;
  leido.logo = textoDe(fila, "logo");
  leido.url_Web = textoDe(fila, "url_Web");
  leido.url_Web2 = textoDe(fila, "url_Web2");
  // Kept as the raw value, because the version and price readers match their `proveedor` column
  // against it; this method therefore has to run before them.
  leido.idProveedor = fila.at("ID");
  leido.url_Contacto1 = textoDe(fila, "url_Contacto1");
  leido.url_Contacto2 = textoDe(fila, "url_Contacto2");
  leido.url_Contacto3 = textoDe(fila, "url_Contacto3");
  leido.url_Contacto4 = textoDe(fila, "url_Contacto4");
  leido.url_1 = textoDe(fila, "url_1");
  leido.url_2 = textoDe(fila, "url_2");
  leido.url_3 = textoDe(fila, "url_3");
  leido.url_4 = textoDe(fila, "url_4");
  leido.mostrarImagenAsistenciaTecnica = fila.at("mostrarInformacionAsistenciaTecnica");

  // No column is looked up from here on, so a missing one can no longer leave the state half old
  // and half new.
  addon::EstadoComplemento& e = addon::estado();
  e.logo = std::move(leido.logo);
  e.url_Web = std::move(leido.url_Web);
  e.url_Web2 = std::move(leido.url_Web2);
  e.idProveedor = std::move(leido.idProveedor);
  e.url_Contacto1 = std::move(leido.url_Contacto1);
  e.url_Contacto2 = std::move(leido.url_Contacto2);
  e.url_Contacto3 = std::move(leido.url_Contacto3);
  e.url_Contacto4 = std::move(leido.url_Contacto4);
  e.url_1 = std::move(leido.url_1);
  e.url_2 = std::move(leido.url_2);
  e.url_3 = std::move(leido.url_3);
  e.url_4 = std::move(leido.url_4);
  e.mostrarImagenAsistenciaTecnica = std::move(leido.mostrarImagenAsistenciaTecnica);
}

core::Value LectorCatalogo::catalogreaderVersionActual() const {
  const FilaCatalogo fila = primeraFila("Norvane_VersionActual", "proveedor", addon::estado().idProveedor);
  const core::Value& version = fila.at("version");
  // A boolean is refused explicitly, so a stored true does not pass as version 1.
  if (!version.isNumber() || version.isBool()) {
    throw core::FileError("La versión del catálogo no es un número: " + core::toRepr(version), base_.ruta().string());
  }
  return version;
}

std::vector<core::Value> LectorCatalogo::catalogreaderPreciosEnergia() const {
  const FilaCatalogo fila = primeraFila("Norvane_PreciosEnergia", "proveedor", addon::estado().idProveedor);
  std::vector<core::Value> valores;
  valores.reserve(kColumnasPrecios.size());
  // Callers get the values by position, so the order of kColumnasPrecios is part of the result:
  // index 0 is precioGasNatural, 8 incrementoPrecio and 9 tipoInteres. Unlike the version, the
  // values are not checked to be numbers.
  for (std::string_view columna : kColumnasPrecios) valores.push_back(fila.at(columna));
  return valores;
}

bool esLaVersionActual(const std::string& server, std::string_view fabricanteVersionComplemento,
                       const core::Value& versionActual, const http::Opciones& opciones) {
  // `server` is joined as it stands, so a final "/" in it would be doubled. With maker "Norvane"
  // and a version whose text is 12, the path is /esLaVersionActual/Norvane/12.
  const std::string url = server + "/esLaVersionActual/" + http::segmento(fabricanteVersionComplemento) + "/" +
                          http::segmento(core::toText(versionActual));
  try {
    // The whole body is compared, case included: "true", or "True" followed by a line break,
    // counts as not current.
    return http::get(url, opciones) == "True";
  } catch (const core::Error& e) {
    registro().warn("No se ha podido comprobar si la versión del catálogo es la actual: {}", e.what());
    return true;
  }
}

bool OnComprobarVersionActual(const addon::fixeddata::DatosFijos& fijos, const http::Opciones& opciones) {
  // The version compared is the one held in the state, not one read again from the catalogue file.
  return esLaVersionActual(fijos.server, fijos.fabricanteVersionComplemento, addon::estado().versionActual, opciones);
}

}  // namespace catalog

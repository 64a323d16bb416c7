// The add-on's fixed data, computed once from the host's folders and the deployment settings.
#include "addon/fixeddata.hpp"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/errors.hpp"

namespace addon::fixeddata {
namespace {

// The host names become parts of addresses; anything beyond a host (and port) would change the
// addresses' fixed schemes and paths.
bool esHostSimple(const std::string& host) {
  if (host.empty()) return false;
  for (unsigned char c : host) {
    const bool valido =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':';
    if (!valido) return false;
  }
  return true;
}

// A setting's value as it may be shown: the user and password before an "@" (an address's
// credentials) as "***", the rest as it is, so that the reader sees why it is refused.
std::string sinContrasena(std::string_view valor) {
  const std::size_t arroba = valor.rfind('@');
  if (arroba == std::string_view::npos) return std::string(valor);
  const std::size_t esquema = valor.find("://");
  const std::size_t inicio = esquema == std::string_view::npos || esquema > arroba ? 0 : esquema + 3;
  return std::string(valor.substr(0, inicio)) + "***" + std::string(valor.substr(arroba));
}

void leerHost(const char* variable, std::string& destino) {
  const char* valor = std::getenv(variable);
  if (valor == nullptr || *valor == '\0') return;
  if (!esHostSimple(valor)) {
    throw core::UserDataError(std::string("El ajuste ") + variable + " no es un nombre de servidor: " +
                              sinContrasena(valor));
  }
  destino = valor;
}

std::unique_ptr<const DatosFijos>& cargados() {
  static std::unique_ptr<const DatosFijos> datos;
  return datos;
}

}  // namespace

Ajustes Ajustes::desdeEntorno() {
  Ajustes ajustes;
  leerHost("NV_HOST_APLICACIONES", ajustes.hostAplicaciones);
  leerHost("NV_HOST_WEB", ajustes.hostWeb);
  const char* esquema = std::getenv("NV_ESQUEMA_APLICACIONES");
  if (esquema != nullptr && *esquema != '\0') {
    if (std::string_view(esquema) != "http" && std::string_view(esquema) != "https") {
      throw core::UserDataError(std::string("El ajuste NV_ESQUEMA_APLICACIONES no es http ni https: ") + esquema);
    }
    ajustes.esquemaAplicaciones = esquema;
  }
  return ajustes;
}

DatosFijos construir(const EntornoTarvo& entorno, const Ajustes& ajustes) {
  DatosFijos d;
  d.textoFabricante = "Norvane";
  d.fabricante = "Norvane";
  d.fabricanteVersionComplemento = "Norvane";
  d.nombreComplemento = "Soluciones NORVANE";
  d.url_Web_SinBD = "https://" + ajustes.hostWeb + "/";
  d.url_Web2_SinBD = d.url_Web_SinBD;
  d.variableLegalPDF =
      "por ello NORVANE LUNBREK IBÉRICA S.L. así como \n"
      "cualquiera de las restantes empresas que formen parte del mismo grupo empresarial de aquella,\n"
      "declinan";
  d.server = ajustes.esquemaAplicaciones + "://" + ajustes.hostAplicaciones + "/libreriasNorvane";
  d.serverImagenes = ajustes.esquemaAplicaciones + "://" + ajustes.hostAplicaciones + "/";
  d.serverCMV = ajustes.hostAplicaciones;
  d.nombreCarpeta = "Norvane";
  d.tipoLetra = "Verdana";
  // A host that says nothing is taken to be a developer's.
  d.modoDesarrollador = entorno.modoDesarrollador.value_or(true);
  d.nombreCarpetaPlugins = d.modoDesarrollador ? "Plugins_Norvane_Productos" : "Plugins";
  d.Directorio = entorno.Directorio;
  d.DirectorioImagenes = d.Directorio / d.nombreCarpetaPlugins / d.nombreCarpeta / "imagenes";
  d.DirectorioDoc = entorno.DirectorioDoc;
  d.DirectorioImagenesDoc = d.DirectorioDoc / d.fabricante / "imagenes";
  return d;
}

const DatosFijos& cargar(const EntornoTarvo& entorno, const Ajustes& ajustes) {
  auto& actuales = cargados();
  if (actuales) throw core::InternalError("Los datos fijos del complemento ya están cargados");
  actuales = std::make_unique<const DatosFijos>(construir(entorno, ajustes));
  return *actuales;
}

const DatosFijos& datos() {
  const auto& actuales = cargados();
  if (!actuales) throw core::InternalError("Los datos fijos del complemento no están cargados");
  return *actuales;
}

}  // namespace addon::fixeddata

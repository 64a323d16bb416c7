// The host stand-in as a whole, made of the stand-in's parts.
#include "tarvo/standin/host_standin.hpp"

#include <string_view>
#include <utility>

#include "tarvo/standin/calificacion.hpp"
#include "tarvo/standin/directorios.hpp"
#include "tarvo/standin/envolvente.hpp"
#include "tarvo/standin/factores_sombra.hpp"
#include "tarvo/standin/funciones_calculo.hpp"
#include "tarvo/standin/huecos_valores.hpp"
#include "tarvo/standin/listados.hpp"
#include "tarvo/standin/proyecto_archivo.hpp"
#include "tarvo/standin/sombras.hpp"

namespace tarvo::standin {

// Implements the Host interface mostly by forwarding each call to the free function of the same
// name in standin, which does the work. The explicit standin:: matters there, since inside a
// member the bare name would find the member itself and recurse. The translation and the
// conversion factors add a little logic of their own, and the translation also depends on the
// language held in idioma_.
core::ObjectPtr Host::escalaResidencial() { return standin::escalaResidencial(); }

core::ObjectPtr Host::escalaTerciario() { return standin::escalaTerciario(); }

std::shared_ptr<ObjetoCalificacion> Host::datosEdificio(const ArgumentosEdificio& argumentos) {
  return standin::datosEdificio(argumentos);
}

std::shared_ptr<ObjetoCalificacion> Host::datosEdificioTerciario(const ArgumentosEdificio& argumentos) {
  return standin::datosEdificioTerciario(argumentos);
}

// The last two arguments are both doubles, so swapping power and area would still compile and give
// a wrong load.
double Host::calculoCargasEdificio(const core::Value& tipoUso, double potenciaIluminacion, double area) {
  return standin::calculoCargasEdificio(tipoUso, potenciaIluminacion, area);
}

double Host::calculoPrecioCombustibleConsumido(const core::Value& diccConsumoCombustible,
                                               const core::Value& diccPreciosCombustibles, double area) {
  return standin::calculoPrecioCombustibleConsumido(diccConsumoCombustible, diccPreciosCombustibles, area);
}

core::Value Host::calculoPorcentajesSombras(const core::Value& poligonos, const core::Value& provincia) {
  return standin::calculoPorcentajesSombras(poligonos, provincia);
}

core::Value Host::factorSombra(FuncionSombra funcion, const ArgumentosSombra& argumentos) {
  return standin::factorSombra(funcion, argumentos);
}

const Localizacion& Host::localizacion() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and all Host objects share one instance.
  static const Localizacion lista;
  return lista;
}

const Listados& Host::listados() { return standin::listados(); }

std::string Host::directorioDocumentos() { return standin::directorioDocumentos(); }

// Translates only whole texts that match a table entry exactly, and only when the language is
// "ca": "Sur" gives "Sud". Other texts and languages get the input back unchanged, so callers need
// no check for a missing translation.
std::string Host::traduccion(std::string_view texto) {
  static constexpr std::pair<std::string_view, std::string_view> kCatalan[] = {
      {"Norte", "Nord"}, {"NE", "NE"},   {"Este", "Est"},
      {"SE", "SE"},      {"Sur", "Sud"}, {"SO", "SO"},
      {"Oeste", "Oest"}, {"NO", "NO"},   {"Lucernarios", "Lluernes"}};
  if (idioma_ == "ca")
    for (const auto& [es, ca] : kCatalan)
      if (texto == es) return std::string(ca);
  return std::string(texto);
}
std::filesystem::path Host::directorioActual() { return standin::directorioActual(); }
std::filesystem::path Host::rutaActual() { return standin::rutaActual(); }

// The unnamed second argument is ignored: the factor depends only on the fuel and the
// extrapeninsular flag.
double Host::coeficienteDePasoEmisiones(std::string_view combustible, std::string_view, bool extrapeninsular) {
  return standin::factoresDePaso(combustible, extrapeninsular).emisiones;
}

std::array<double, 3> Host::coeficienteDePasoEnergiaPrimaria(std::string_view combustible, std::string_view,
                                                             bool extrapeninsular) {
  const standin::FactoresDePaso f = standin::factoresDePaso(combustible, extrapeninsular);
  // The order is total, renewable, non-renewable. The renewable part is the difference, so the
  // last two add up to the total: 2.4 total with 2.0 non-renewable gives {2.4, 0.4, 2.0}.
  return {f.total, f.total - f.noRenovable, f.noRenovable};
}

core::ObjectPtr Host::nuevaZonaTarvo() { return standin::nuevaZonaTarvo(); }

// All four arguments have the same type, so the compiler won't catch a changed order.
core::ObjectPtr Host::composicionCerramiento(const core::Value& nombre, const core::Value& transmitancia,
                                             const core::Value& peso, const core::Value& materiales) {
  return standin::composicionCerramiento(nombre, transmitancia, peso, materiales);
}

core::ObjectPtr Host::tablasValores(const core::Value& tipo, const core::Value& enContactoCon, const core::Value& datos,
                                    const core::Value& modoDefinicionU) {
  return standin::tablasValores(tipo, enContactoCon, datos, modoDefinicionU);
}

double Host::cerramientosExteriores(double UCapas, std::string_view direccionFlujo) {
  return standin::cerramientosExteriores(UCapas, direccionFlujo);
}

double Host::cubiertaTerreno(double UCapas, double espesorTierra) {
  return standin::cubiertaTerreno(UCapas, espesorTierra);
}

// Passes on a reference without copying, so the list behind it must outlive the caller's use.
const std::vector<core::pickle::AllowedClass>& Host::clasesDelArchivoDeProyecto() {
  return standin::clasesDelArchivoDeProyecto();
}

}  // namespace tarvo::standin

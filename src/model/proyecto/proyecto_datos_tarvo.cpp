// The project's general data, satellite records, extra information and economic analysis from and
// to its host arrays, and the yearly energy cost of its rated base case.
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/datos_tarvo.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/host.hpp"

namespace model {

namespace {

// Hands a host array to a satellite record, which reads its own positions from it: the record
// keeps the very array, or is as it was when the reading fails.
template <class T>
void importarSatelite(T& registro, const Value& datos) {
  filas::leerTodoONada(registro, [&] {
    registro.set(T::datosOriginalTarvo, datos);
    registro.importarDeTarvo();
  });
}

// Notes a record that fails its own check in the project's export problems.
void anotarSiIncorrecto(const Proyecto& proyecto, orm::Model& registro) {
  if (registro.esCorrecto()) return;
  Value errores = proyecto.value(Proyecto::erroresExportacion);
  if (!errores.isList()) throw core::InternalError("Proyecto.erroresExportacion holds no list");
  errores.list().push_back(Value(&registro));
}

// The fuels in the order their real consumption figures are handed to the fuel-cost function.
constexpr tarvo::Combustible kOrdenConsumosReales[] = {
    tarvo::Combustible::GasoleoC,
    tarvo::Combustible::GLP,
    tarvo::Combustible::Electricidad,
    tarvo::Combustible::Biocarburante,
    tarvo::Combustible::BiomasaDensificada,
    tarvo::Combustible::BiomasaNoDensificada,
    tarvo::Combustible::Carbon,
    tarvo::Combustible::GasNatural,
};

// The final energy by fuel that host results give, as the host gives it.
const std::vector<tarvo::ConsumoCombustible>& consumoSegunCombustible(const tarvo::CifrasCalificacion& resultados) {
  if (!resultados.consumoSegunCombustible)
    throw core::FileError("Los resultados " + resultados.de() + " no dan el consumo por combustible");
  return *resultados.consumoSegunCombustible;
}

}  // namespace

bool Proyecto::estaLocalidadEnListaDeTarvo() const { return model::estaLocalidadEnListaDeTarvo(*this); }

// --- import ---

void Proyecto::importarDeTarvoDatosAdmin() {
  importarSatelite(satelite(Proyecto::datosAdministrativos), tarvo().miembro(Tarvo::datosAdmin));
}

void Proyecto::importarDeTarvoDatosCertificador() {
  importarSatelite(satelite(Proyecto::datosCertificador), tarvo().miembro(Tarvo::datosAdmin));
}

void Proyecto::importarDeTarvoDatosCliente() {
  importarSatelite(satelite(Proyecto::datosCliente), tarvo().miembro(Tarvo::datosAdmin));
}

void Proyecto::importarDeTarvoDatosInforme() {
  importarSatelite(satelite(Proyecto::datosInforme), tarvo().miembro(Tarvo::configuracionInforme));
}

void Proyecto::importarDeTarvoPreciosEnergia() {
  importarSatelite(satelite(Proyecto::preciosEnergia), tarvo().posicion(Tarvo::datosAnalisis, 1));
}

void Proyecto::importarDeTarvoInformacionExtra() {
  const Value dicc = tarvo().miembro(Tarvo::diccInformacionExtra);
  if (!dicc.isDict())
    throw core::FileError("La información adicional del proyecto de Tarvo no es un diccionario",
                          std::string(Tarvo::diccInformacionExtra.name()));
  filas::leerTodoONada(*this, [&] {
    for (const auto& [nombre, informacion] : dicc.dict()) {
      InformacionExtra* extra =
          orm::make<InformacionExtra>({orm::arg(InformacionExtra::nombre, filas::desdeTarvo(nombre)),
                                       orm::arg(InformacionExtra::informacion, filas::desdeTarvo(informacion))});
      extra->set(InformacionExtra::proyecto, this);
    }
  });
}

// --- export ---

void Proyecto::exportarAAplicacionDatosAdmin() {
  Tarvo& t = tarvo();
  DatosAdministrativos& admin = satelite(Proyecto::datosAdministrativos);
  t.set(Tarvo::datosAdmin, admin.exportarAAplicacionTarvo());
  anotarSiIncorrecto(*this, admin);
  DatosCliente& cliente = satelite(Proyecto::datosCliente);
  t.set(Tarvo::datosAdmin, cliente.exportarAAplicacionTarvo(t.miembro(Tarvo::datosAdmin)));
  anotarSiIncorrecto(*this, cliente);
  DatosCertificador& certificador = satelite(Proyecto::datosCertificador);
  t.set(Tarvo::datosAdmin, certificador.exportarAAplicacionTarvo(t.miembro(Tarvo::datosAdmin)));
  anotarSiIncorrecto(*this, certificador);
}

void Proyecto::exportarAAplicacionTarvoDatosGenerales() {
  Tarvo& t = tarvo();
  t.set(Tarvo::version, version());
  t.set(Tarvo::datosGen, satelite(Proyecto::datosGenerales).exportarAAplicacionTarvo());
}

void Proyecto::exportarAAplicacionTarvoDatosInforme() {
  tarvo().set(Tarvo::configuracionInforme, satelite(Proyecto::datosInforme).exportarAAplicacionTarvo());
}

void Proyecto::exportarAAplicacionTarvoInformacionExtra() {
  // A project that never had extra information leaves the host's as it is.
  if (!holds(Proyecto::informacionExtra)) return;
  Value dicc = Value::makeDict();
  const filas::Columna nombre{0, &InformacionExtra::nombre, filas::kTexto};
  const filas::Columna informacion{1, &InformacionExtra::informacion, filas::kTexto};
  for (const InformacionExtra* extra : related(Proyecto::informacionExtra))
    dicc.dict().set(datosTarvo::escrita(*extra, nombre), datosTarvo::escrita(*extra, informacion));
  tarvo().set(Tarvo::diccInformacionExtra, dicc);
}

// --- economic analysis and energy costs ---

namespace {

// The host cost table of the measure sets. The sets do not write their cost rows yet: a project
// without sets has none, and one with sets keeps the rows its host arrays hold.
// The cost of a consumption by fuel at the project's prices over its floor area.
double coste(const Proyecto& proyecto, const Value& consumo, const PreciosEnergia& precios) {
  const double area = proyecto.at(Proyecto::superficie);
  return tarvo::host().calculoPrecioCombustibleConsumido(consumo, precios.diccPreciosCombustibles(), area);
}

}  // namespace

Value Proyecto::exportarAAplicacionTarvoDatosEconomicos() const {
  const Value entrada0 = tarvo().posicion(Tarvo::datosAnalisis, 0);
  Value precios = satelite(Proyecto::preciosEnergia).exportarAAplicacionTarvo();
  Value costes = exportarAAplicacionTarvoCosteConjuntos();
  return Value::makeList({entrada0, std::move(precios), std::move(costes), Value()});
}

void Proyecto::exportarAAplicacionTarvoAnalisisEconomico() {
  Value datos = exportarAAplicacionTarvoDatosEconomicos();
  tarvo().set(Tarvo::datosAnalisis, std::move(datos));
}

std::vector<std::string> Proyecto::combustiblesUtilizados(const tarvo::CifrasCalificacion& resultados) {
  std::vector<std::string> combustibles;
  for (const tarvo::ConsumoCombustible& c : consumoSegunCombustible(resultados))
    if (c.consumo > 0.0) combustibles.emplace_back(tarvo::nombre(c.combustible));
  return combustibles;
}

std::vector<std::string> Proyecto::getListadoCombustiblesUtilizados() const {
  return combustiblesUtilizados(tarvo::leeCifras(resultados(), "del proyecto"));
}

double Proyecto::costeEnergetico(const tarvo::CifrasCalificacion& resultados, ConsumoEnergia consumo) const {
  Value porCombustible = Value::makeDict();
  if (consumo == ConsumoEnergia::PorCombustible) {
    for (const tarvo::ConsumoCombustible& c : consumoSegunCombustible(resultados))
      porCombustible.dict().set(tarvo::nombre(c.combustible), c.consumo);
  } else {
    for (tarvo::Combustible c : kOrdenConsumosReales)
      porCombustible.dict().set(tarvo::nombre(c), resultados.requerida(tarvo::enFinalReal(c)));
  }
  return coste(*this, porCombustible, satelite(Proyecto::preciosEnergia));
}

double Proyecto::costeEnergeticoAnual() const {
  return costeEnergetico(tarvo::leeCifras(resultados(), "del proyecto"), ConsumoEnergia::PorCombustible);
}

double Proyecto::costeEnergeticoRealAnual() const {
  return costeEnergetico(tarvo::leeCifras(resultados(), "del proyecto"), ConsumoEnergia::Real);
}

}  // namespace model

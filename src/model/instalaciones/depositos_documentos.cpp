// The storage tank's values in the Quenta document, written inside its generator's element and read
// back from it.
#include "model/instalaciones/depositos_documentos.hpp"

#include <cmath>
#include <span>
#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {

using core::xml::Element;

namespace {

// The tank modes, each with the bit the child table marks its rows with, the name the documents
// give it (UACalculationType) and its class. A tank of no mode of its own is taken for a default
// one.
enum Modo : unsigned { kDefecto = 1, kEstimado = 2, kConocido = 4 };
struct ModoDocumento {
  Modo modo;
  const char* tipoCalculo;
  const orm::ClassInfo& (*clase)();
  const ModoDeposito* modoDeposito;
};
const ModoDocumento kModos[] = {
    {kConocido, "Conocida", &orm::info<DepositoAcumulacionConocido>, &kDepositoConocido},
    {kEstimado, "Estimada", &orm::info<DepositoAcumulacionEstimado>, &kDepositoEstimado},
    {kDefecto, "Por defecto", &orm::info<DepositoAcumulacionDefecto>, &kDepositoDefecto},
};
const ModoDocumento& kModoDefecto = kModos[2];

const ModoDocumento& modoDe(const DepositoAcumulacion& d) {
  for (const ModoDocumento& m : kModos)
    if (d.modo() == m.modoDeposito) return m;
  return kModoDefecto;
}

// --- Writing ---

// A value as document text: twelve significant digits for numbers, "None" for no value.
std::string texto(const Value& v) { return core::hostText(v); }

using documentos::hijoConUnidad;

// The tank's own values, children of the generator's element or of the tank's own: each child
// always, its text only with a tank whose mode holds the value. A volume, multiplier or thickness
// of 0 goes as it is: its reader refuses it by the tank's own bounds, naming it, where a child left
// empty would be refused as missing.
void escribirValoresDeposito(Element& e, const DepositoAcumulacion* d) {
  const Modo modo = d ? modoDe(*d).modo : kDefecto;
  const bool volumetrico = d && modo != kConocido;
  const bool estimado = d && modo == kEstimado;
  Element& multiplicador = hijoConUnidad(e, "Multiplier");
  if (volumetrico && !d->value(DepositoAcumulacion::multiplicador).isNull())
    multiplicador.setText(texto(d->value(DepositoAcumulacion::multiplicador)));
  Element& calculo = hijoConUnidad(e, "UACalculationType");
  if (d) calculo.setText(modoDe(*d).tipoCalculo);
  Element& alta = hijoConUnidad(e, "HighTemperature", "C");
  if (d) alta.setText(texto(d->value(DepositoAcumulacion::temperaturaAlta)));
  Element& baja = hijoConUnidad(e, "LowerTemperature", "C");
  if (d) baja.setText(texto(d->value(DepositoAcumulacion::temperaturaBaja)));
  Element& volumen = hijoConUnidad(e, "TankVolume", "CubicMeters");
  if (volumetrico && !d->value(DepositoAcumulacion::volumen).isNull())
    volumen.setText(texto(d->value(DepositoAcumulacion::volumen)));
  Element& aislamiento = hijoConUnidad(e, "InsulationType");
  if (estimado) {
    const Value tipo = d->value(DepositoAcumulacion::tipoAislamiento);
    if (!tipo.isNull() && !(tipo == Value(""))) aislamiento.setText(texto(tipo));
  }
  Element& espesor = hijoConUnidad(e, "Thickness");
  if (estimado && !d->value(DepositoAcumulacion::espesorAislamiento).isNull())
    espesor.setText(texto(d->value(DepositoAcumulacion::espesorAislamiento)));
}

const DepositoAcumulacion* depositoDe(const EquipoGeneracion& generador) { return generador.deposito(); }

// --- Reading ---

// The rows of the one child table, each with the modes that read it.
struct Hijo {
  const char* nombre;
  const orm::Handle* campo;
  bool numero;
  unsigned modos;
};
const Hijo kHijos[] = {
    {"Multiplier", &DepositoAcumulacion::multiplicador, true, kDefecto | kEstimado},
    {"TankVolume", &DepositoAcumulacion::volumen, true, kDefecto | kEstimado},
    {"HighTemperature", &DepositoAcumulacion::temperaturaAlta, true, kDefecto | kEstimado | kConocido},
    {"LowerTemperature", &DepositoAcumulacion::temperaturaBaja, true, kDefecto | kEstimado | kConocido},
    {"InsulationType", &DepositoAcumulacion::tipoAislamiento, false, kEstimado},
    {"Thickness", &DepositoAcumulacion::espesorAislamiento, true, kEstimado},
    {"DHWUA", &DepositoAcumulacion::uAConocida, true, kConocido},
};

// The text as a decimal number with a point, blanks around it ignored, held to the 12 significant
// digits the documents are written with, as every number of theirs is. A decimal comma, "nan",
// "inf" or an overflow is no quantity of a tank.
double numero(const Element& e, const DepositoAcumulacion& d, const orm::Handle& campo) {
  if (const std::optional<double> v = core::num::parseFiniteRealAsStr(e.text())) return *v;
  throw core::FileError("El elemento " + e.localName() + " no contiene un número para el dato «" + d.label(campo) +
                        "» del depósito: «" + e.text() + "»");
}

}  // namespace

void escribirBloqueDeposito(Element& e, const EquipoGeneracion& generador) {
  const DepositoAcumulacion* d = depositoDe(generador);
  hijoConUnidad(e, "DHWTankPresent").setText(d ? "True" : "False");
  Element& ua = hijoConUnidad(e, "DHWUA");
  if (d) ua.setText(core::num::pyStr(d->uAWK()));
  escribirValoresDeposito(e, d);
}

void exportarDepositoAXML(Element& elementoPadre, const DepositoAcumulacion& deposito) {
  const EquipoGeneracion* generador = deposito.parent(DepositoAcumulacion::equipoGeneracion);
  if (!generador) throw core::UserDataError("El depósito de acumulación no pertenece a ningún generador");
  const auto codigo = generador->codigoServicio();
  Element& e = elementoPadre.append("HydronicLoopEquipment",
                                    {{"id", "HydronicLoopDHW"},
                                     {"equipmentType", codigo ? std::string(orm::choiceText(*codigo)) : "None"},
                                     {"calculationType", texto(generador->value(Instalacion::modoDefinicion))}});
  Element& zona = hijoConUnidad(e, "Zone");
  if (const orm::Model* z = generador->parent(Instalacion::zona)) zona.setText(texto(z->value(Zona::nombre)));
  hijoConUnidad(e, "DHWCoverage", "SquareM").setText(texto(generador->value(EquipoGeneracion::supACS)));
  hijoConUnidad(e, "GeneratorType").setText(texto(generador->value(EquipoGeneracion::tipo)));
  hijoConUnidad(e, "DHWTankPresent")
      .setText(generador->getOr(EquipoGeneracion::servicioACS, false) ? "True" : "False");
  escribirValoresDeposito(e, &deposito);
}

void importarDepositoDesdeQuentaATarvo(DepositoAcumulacion& deposito, const Element& elementoQuenta) {
  const unsigned modo = modoDe(deposito).modo;
  for (const Hijo& h : kHijos) {
    if (!(h.modos & modo)) continue;
    const Element* c = documentos::hijo(elementoQuenta, kNamespaceQuenta, h.nombre);
    if (!documentos::tieneValor(c)) continue;
    deposito.set(*h.campo, h.numero ? Value(numero(*c, deposito, *h.campo)) : Value(c->text()));
  }
}

void importarDepositoDesdeQuenta(ContextoImportacion& contexto, EquipoGeneracion& generador,
                                 const Element& elementoQuenta) {
  const auto ns = kNamespaceQuenta;
  const Element* presente = documentos::hijo(elementoQuenta, ns, "DHWTankPresent");
  if (!documentos::tieneValor(presente) || presente->text() != "True") return;

  // Which mode: the one the writer named, else the one the insulation values point to.
  const ModoDocumento* modo = nullptr;
  if (const Element* calculo = documentos::hijo(elementoQuenta, ns, "UACalculationType"))
    for (const ModoDocumento& m : kModos)
      if (calculo->text() == m.tipoCalculo) modo = &m;
  if (!modo) {
    const Element* aislamiento = documentos::hijo(elementoQuenta, ns, "InsulationType");
    const Element* espesor = documentos::hijo(elementoQuenta, ns, "Thickness");
    const bool estimado = aislamiento && !aislamiento->text().empty() && espesor && !espesor->text().empty();
    modo = estimado ? &kModos[1] : &kModoDefecto;
  }

  // Link, then fill. The tank held before stays linked to nothing until the import is confirmed,
  // and comes back if it is undone.
  contexto.todoONada([&] {
    DepositoAcumulacion* anterior = generador.deposito();
    if (anterior)
      contexto.alDeshacer([anterior, &generador] { anterior->set(DepositoAcumulacion::equipoGeneracion, &generador); });
    // Every class of the table is a tank mode.
    auto* nuevo = static_cast<DepositoAcumulacion*>(contexto.crea(modo->clase()));
    nuevo->set(DepositoAcumulacion::equipoGeneracion, &generador);
    if (anterior)
      contexto.alConfirmar([anterior] {
        anterior->set(DepositoAcumulacion::equipoGeneracion, Value());
        anterior->delete_();
      });
    importarDepositoDesdeQuentaATarvo(*nuevo, elementoQuenta);
  });
}

}  // namespace model

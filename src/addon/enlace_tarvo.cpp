// The host link: sets, costs and prices into the host's main window.
#include "addon/enlace_tarvo.hpp"

#include "addon/conjuntos_complemento.hpp"
#include "addon/registro_conjuntos.hpp"
#include "addon/estado.hpp"
#include "core/errors.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/medidas.hpp"
#include "tarvo/host.hpp"

namespace addon {
namespace {

using core::Value;
using tarvo::MemberId;
using tarvo::PanelId;

// The window is looked up afresh at every call: nothing of the host is kept between two.
tarvo::MainWindow& ventana() { return tarvo::host().requireMainWindow(); }

// The set's cost rows in the host's form.
Value costeMMTarvo(const ConjuntoComplemento& conjunto) {
  Value filas = conjunto.costeMMTarvo();
  if (!filas.isList() && !filas.isTuple())
    throw core::InternalError("addon::getConjuntosCosteMedidasFormatoTarvo: costeMMTarvo of " + conjunto.repr() +
                              " is " + filas.typeName() + ", not a list");
  return filas;
}

bool medidasMejoraAbierta() {
  tarvo::Paneles& paneles = ventana().paneles();
  for (std::size_t p = 0; p < paneles.size(); ++p)
    if (paneles.kind(p) == tarvo::PageKind::MedidasMejora) return true;
  return false;
}

}  // namespace

Value getConjuntosFormatoTarvo(const std::vector<ConjuntoComplemento*>& listadoConjuntos) {
  Value grupos = Value::makeList();
  for (const ConjuntoComplemento* c : listadoConjuntos)
    grupos.list().push_back(c->value(model::ConjuntoMedidaMejora::conjuntoTarvo));
  return grupos;
}

Value getConjuntosCosteMedidasFormatoTarvo(const std::vector<ConjuntoComplemento*>& listadoConjuntos) {
  Value filas = Value::makeList();
  for (const ConjuntoComplemento* c : listadoConjuntos) {
    const Value propias = costeMMTarvo(*c);
    for (const Value& fila : propias.items()) filas.list().push_back(fila);
  }
  return filas;
}

void cargarPreciosEnergiaATarvo(const Value& listadoPreciosEnergia) {
  ventana().panel(PanelId::DatosEconomicos).cargarDatos(listadoPreciosEnergia);
}

void calculoAnalisisEconomicoConjuntoMM(const Value& conjuntoTarvo, const Value& costeMMTarvo) {
  // The host's list is put back whatever happens: the analysis of one set must not leave the host
  // with that set's group alone.
  struct Restaura {
    Value grupos;
    ~Restaura() {
      try {
        ventana().set(MemberId::ListadoConjuntosMMUsuario, grupos);
      } catch (...) {
        // The window refused its own list back: nothing more can be done from here.
      }
    }
  } restaura{ventana().get(MemberId::ListadoConjuntosMMUsuario)};
  ventana().set(MemberId::ListadoConjuntosMMUsuario, Value::makeList({conjuntoTarvo}));
  ventana().panel(PanelId::CosteMedidas).cargarDatos(costeMMTarvo);
  ventana().panel(PanelId::ResultadoEconomico).calculoAnalisisEconomico(0);
}

void cargarConjuntosATarvo(const std::vector<ConjuntoComplemento*>& listadoConjuntos, std::string_view fabricante,
                           const std::string& informacionSerializada) {
  Value grupos = getConjuntosFormatoTarvo(listadoConjuntos);
  const Value costes = getConjuntosCosteMedidasFormatoTarvo(listadoConjuntos);
  const Value clave = model::filas::haciaTarvo(Value(std::string(fabricante)));
  const Value texto = model::filas::haciaTarvo(Value(informacionSerializada));

  ventana().set(MemberId::ListadoConjuntosMMUsuario, std::move(grupos));
  if (medidasMejoraAbierta()) ventana().panel(PanelId::MedidasMejora).abrirPanelMedidasMejora();
  ventana().panel(PanelId::CosteMedidas).cargarDatos(costes);
  ventana().panel(PanelId::ResultadoEconomico).incluirConjuntosMedidas();
  // A new dictionary with the entry replaced, the others kept: the host's old one stays whole for
  // whoever holds it.
  const Value anterior = ventana().get(MemberId::DiccInformacionExtra);
  Value dicc = Value::makeDict();
  if (anterior.isDict())
    for (const auto& [k, v] : anterior.dict())
      // The maker's entry, whether its key is held as host bytes or as text, is the one replaced.
      if (!((k.isText() || k.isBytes()) && core::hostText(k) == fabricante)) dicc.dict().set(k, v);
  dicc.dict().set(clave, texto);
  ventana().set(MemberId::DiccInformacionExtra, std::move(dicc));
}

void cargarConjuntosATarvo(const EstadoComplemento& e, std::string_view fabricante) {
  const std::string texto = escribirInformacionSerializada(informacionSerializadaDe(e.listadoConjuntosMM));
  cargarConjuntosATarvo(e.listadoConjuntosMM, fabricante, texto);
}

}  // namespace addon

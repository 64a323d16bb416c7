// The start-up's economic data and measure-group check.
#include "addon/arranque.hpp"

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "addon/devolucion.hpp"
#include "addon/enlace_tarvo.hpp"
#include "addon/grupos_tarvo.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/host.hpp"

namespace addon {
namespace {

using core::Value;

constexpr std::size_t kValoresEconomicos = 10;

// The defaults of completarPreciosEnergia by position of the ten economic values.
constexpr std::array<std::optional<double> model::PreciosEnergiaPorDefecto::*, kValoresEconomicos> kPorDefecto = {
    &model::PreciosEnergiaPorDefecto::precioGasNaturalPorDefecto,
    &model::PreciosEnergiaPorDefecto::precioGasoleoPorDefecto,
    &model::PreciosEnergiaPorDefecto::precioElectricidadPorDefecto,
    &model::PreciosEnergiaPorDefecto::precioGLPPorDefecto,
    &model::PreciosEnergiaPorDefecto::precioCarbonPorDefecto,
    &model::PreciosEnergiaPorDefecto::precioBiocarburantePorDefecto,
    &model::PreciosEnergiaPorDefecto::precioBiomasaNoDensificadaPorDefecto,
    &model::PreciosEnergiaPorDefecto::precioBiomasaDensificadaPorDefecto,
    &model::PreciosEnergiaPorDefecto::incrementoPrecioEnergiaPorDefecto,
    &model::PreciosEnergiaPorDefecto::tipoInteresPorDefecto};

void completar(model::Proyecto* proyecto, const model::PreciosEnergiaPorDefecto& valores) {
  if (!proyecto) throw core::InternalError("addon::tomarPreciosEnergia: el estado no tiene proyecto");
  model::PreciosEnergia* precios = proyecto->related(model::Proyecto::preciosEnergia);
  if (!precios) throw core::InternalError("addon::tomarPreciosEnergia: el proyecto no tiene preciosEnergia");
  precios->completarPreciosEnergia(valores);
}

// Puts the host window's list of groups back as it was, however the ratings between end.
class ListaDeGruposRepuesta {
 public:
  ListaDeGruposRepuesta(tarvo::MainWindow& ventana, Value grupos) : ventana_(ventana), grupos_(std::move(grupos)) {}
  ListaDeGruposRepuesta(const ListaDeGruposRepuesta&) = delete;
  ListaDeGruposRepuesta& operator=(const ListaDeGruposRepuesta&) = delete;
  ~ListaDeGruposRepuesta() {
    try {
      ventana_.set(tarvo::MemberId::ListadoConjuntosMMUsuario, grupos_);
    } catch (...) {
      // The host refuses its own list back: the error on the way is the one to report.
    }
  }

 private:
  tarvo::MainWindow& ventana_;
  Value grupos_;
};

// A failure of the host's rating that is one group's: its file or its data.
bool esDeUnGrupo(const core::Error& error) noexcept {
  return error.kind() == core::ErrorKind::File || error.kind() == core::ErrorKind::UserData;
}

// The host's reason goes inside a sentence of the notice: a whole text of the host's (one without
// fills) is taken without its closing full stop.
core::Mensaje comoMotivo(const core::Mensaje& mensaje) {
  std::string texto = mensaje.texto();
  if (texto != mensaje.palabras() || !texto.ends_with('.') || texto.ends_with("..")) return mensaje;
  texto.pop_back();
  return core::Mensaje(std::move(texto));
}

// Has the host rate its groups in one call. Only when that call fails on a group's file or data,
// each group is rated alone through the same call (the window's list holding that group alone),
// and those the host cannot rate are kept aside with its reason; the others are then rated together
// again, so that each holds its current results, and the window's list is put back (the very list).
// A failure no group gives alone, and any other failure, reaches the caller.
std::vector<GrupoQueTarvoNoCalifica> calificarGruposDeTarvo(tarvo::MainWindow& ventana) {
  std::exception_ptr fallo;
  try {
    ventana.calculoMedidasUsuario();
    return {};
  } catch (const core::Error& error) {
    if (!esDeUnGrupo(error)) throw;
    fallo = std::current_exception();
  }
  const Value grupos = ventana.get(tarvo::MemberId::ListadoConjuntosMMUsuario);
  if (!grupos.isList() && !grupos.isTuple()) std::rethrow_exception(fallo);
  std::vector<GrupoQueTarvoNoCalifica> noCalificados;
  Value calificables = Value::makeList();
  const ListaDeGruposRepuesta repuesta(ventana, grupos);
  for (const Value& grupo : grupos.items()) {
    ventana.set(tarvo::MemberId::ListadoConjuntosMMUsuario, Value::makeList({grupo}));
    try {
      ventana.calculoMedidasUsuario();
      calificables.list().push_back(grupo);
    } catch (const core::Error& error) {
      if (!esDeUnGrupo(error)) throw;
      noCalificados.push_back({grupo, comoMotivo(error.mensaje())});
    }
  }
  if (noCalificados.empty()) std::rethrow_exception(fallo);
  ventana.set(tarvo::MemberId::ListadoConjuntosMMUsuario, calificables);
  ventana.calculoMedidasUsuario();
  return noCalificados;
}

}  // namespace

PreciosEnergiaArranque tomarPreciosEnergia(EstadoComplemento& e, const Value& datos, Traductor traductor) {
  if (!(datos.isList() || datos.isTuple()) || datos.items().size() < 2 ||
      !(datos.items()[1].isList() || datos.items()[1].isTuple()))
    throw core::FileError("Los datos económicos de Tarvo no tienen la lista de precios de la energía");
  const core::List& enTarvo = datos.items()[1].items();
  std::vector<Value> valores(enTarvo.begin(), enTarvo.end());
  // Missing values are completed like any value that is no number.
  std::vector<Value> aComprobar = valores;
  if (aComprobar.size() < kValoresEconomicos) aComprobar.resize(kValoresEconomicos);
  const ComprobacionPreciosEnergia c = OnComprobarPreciosEnergia(aComprobar, e.datosEconomicosDefecto, traductor);

  model::PreciosEnergiaPorDefecto completos;
  if (!c.completos) {
    for (std::size_t i = 0; i < kValoresEconomicos; ++i) {
      const std::optional<double> d = i < c.valores.size() ? core::num::parseReal(c.valores[i]) : std::nullopt;
      if (!d)
        throw core::FileError("El valor por defecto " + std::to_string(i + 1) +
                              " de los precios de la energía del catálogo no es un número");
      completos.*kPorDefecto[i] = *d;
    }
  }
  e.listadoConjuntosMMCostesTarvo = datos;
  if (c.completos) {
    e.datosEconomicosPreciosEnergia = std::move(valores);
    return {true, ""};
  }
  e.datosEconomicosPreciosEnergia.assign(c.valores.begin(), c.valores.end());
  completar(e.proyecto, completos);
  completar(e.proyectoAuxiliar, completos);
  return {false, c.aviso};
}

bool comprobarSiConjuntosSonValidos(EstadoComplemento& e, const Value& grupos) {
  if (!grupos.isList()) throw core::FileError("Los conjuntos de medidas de mejora de Tarvo no son una lista");
  bool validos = true;
  // Only a group rated as no valid case counts: one that is no host object, or that the host left
  // unrated, is the rebuild's to keep as it stands, one group alone.
  for (const Value& g : grupos.list())
    if (casoNoValido(g)) validos = false;
  e.listadoConjuntosMMTarvo = grupos;
  e.conjuntosValidos = validos;
  return validos;
}

bool comprobarSiConjuntosSonValidos(EstadoComplemento& e) {
  const Value grupos = e.listadoConjuntosMMTarvo;
  return comprobarSiConjuntosSonValidos(e, grupos);
}

PreciosEnergiaArranque inicializarCalculo(EstadoComplemento& e,
                                          const std::function<void(EstadoComplemento&)>& crearSolucionesComplemento,
                                          Traductor traductor) {
  tarvo::MainWindow& ventana = tarvo::host().requireMainWindow();
  const Value datos = ventana.panel(tarvo::PanelId::AnalisisEconomico).cogerDatos();
  PreciosEnergiaArranque r = tomarPreciosEnergia(e, datos, traductor);
  // The host then holds the completed values too.
  if (!r.estanPreciosEnergia)
    cargarPreciosEnergiaATarvo(
        Value::makeList(core::List(e.datosEconomicosPreciosEnergia.begin(), e.datosEconomicosPreciosEnergia.end())));
  // A group the host cannot rate is kept as it stands, as one that is no valid case is, the others
  // rebuilt: one set the host cannot rate does not cost the user every other.
  e.gruposQueTarvoNoCalifica.clear();
  e.gruposQueTarvoNoCalifica = calificarGruposDeTarvo(tarvo::host().requireMainWindow());
  comprobarSiConjuntosSonValidos(e, tarvo::host().requireMainWindow().get(tarvo::MemberId::ListadoConjuntosMMUsuario));
  crearSolucionesComplemento(e);
  // What the host holds now is the sets as rebuilt: closing the add-on with none changed changes
  // nothing of the host's.
  anotarConjuntosDevueltos(e);
  return r;
}

PreciosEnergiaArranque inicializarCalculo(EstadoComplemento& e, std::string_view fabricante, Traductor traductor) {
  const std::string maker(fabricante);
  return inicializarCalculo(
      e, [&maker](EstadoComplemento& estado) { crearSolucionesComplemento(estado, maker); }, traductor);
}

}  // namespace addon

// The project's zones, shading patterns, layered constructions, opaque elements, openings and
// thermal bridges from its host arrays, and the class-choice tables of the host's envelope rows and
// opening objects.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/diagnostics.hpp"
#include "core/errors.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/intercambio/importacion_tarvo.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/envolvente.hpp"
#include "tarvo/host.hpp"
#include "tarvo/huecos_tarvo.hpp"

namespace model {

// --- the frame ---

namespace importacion {

std::string Entrada::donde() const {
  std::string texto = std::string(tipo) + " " + std::to_string(posicion + 1);
  if (nombre.isText() || nombre.isBytes()) texto += " «" + core::hostText(nombre) + "»";
  if (!lista.empty()) texto += " de la lista de " + std::string(lista);
  return texto + " " + (deQuien.empty() ? std::string("del proyecto de Tarvo") : std::string(deQuien));
}

void relanza(const core::Error& error, const Entrada& entrada) {
  switch (error.kind()) {
    case core::ErrorKind::UserData:
      throw core::UserDataError(std::string(error.what()) + " (" + entrada.donde() + ")");
    case core::ErrorKind::File:
      throw core::FileError(error.what(), entrada.donde());
    default:
      throw;
  }
}

void PasoTarvo::anotaEleccionesFueraDeLista(const orm::Model& registro, const Entrada& entrada) {
  for (const std::string& nombre : registro.cls().declaredNames()) {
    const orm::Member* m = registro.cls().lookup(nombre);
    if (!m || m->kind != orm::Member::Kind::Field || m->field->kind() != orm::FieldKind::Choice) continue;
    const Value& opciones = m->field->choices();
    if (!opciones.isList() && !opciones.isTuple()) continue;
    const Value leido = registro.value(nombre);
    if (!leido.isText() && !leido.isBytes()) continue;
    const std::string texto = core::hostText(leido);
    if (texto.empty()) continue;
    bool esOpcion = false;
    for (const Value& o : opciones.items())
      esOpcion = esOpcion || o == leido || ((o.isText() || o.isBytes()) && core::hostText(o) == texto);
    if (esOpcion) continue;
    const std::string etiqueta = m->field->verbose_name().isNull() ? nombre : core::toText(m->field->verbose_name());
    problema("«" + texto + "» no es ninguna de las opciones de «" + etiqueta + "» (" + entrada.donde() +
             "): el registro no pasa su comprobación y no se guarda con el proyecto, ni lo que depende de él");
  }
}

void PasoTarvo::problema(std::string texto) {
  core::reportDiagnostic(texto);
  proyecto_.anotaProblemaImportacion(texto);
  problemas_.push_back(std::move(texto));
}

}  // namespace importacion

namespace {

using importacion::Entrada;
using importacion::PasoTarvo;

// What the messages call the items of each host list.
constexpr std::string_view kZona = "zona";
constexpr std::string_view kPatron = "patrón de sombra";
constexpr std::string_view kComposicion = "composición de cerramiento";
constexpr std::string_view kElemento = filas::kFilaEnvolvente;
constexpr std::string_view kHueco = "hueco";
constexpr std::string_view kPuente = "puente térmico";

// A host text as the characters it stands for; none for a value of another kind.
std::optional<std::string> texto(const Value& v) {
  if (v.isText() || v.isBytes()) return core::hostText(v);
  return std::nullopt;
}

// One of the host's lists of the project's host arrays: a list or a tuple. Anything else is a file
// error naming what the list holds.
const core::List& listaTarvo(const Value& lista, std::string_view que) {
  if (!lista.isList() && !lista.isTuple())
    throw core::FileError("La lista de " + std::string(que) + " del proyecto de Tarvo no es una lista: " +
                          core::toRepr(lista));
  return lista.items();
}

// The name of a host row at `posicion`, or of a host object under `atributo`, for the messages.
Value nombreDeFila(const Value& fila, std::size_t posicion) {
  if ((fila.isList() || fila.isTuple()) && posicion < fila.items().size()) return fila.items()[posicion];
  return Value();
}
Value nombreDeObjeto(const Value& objeto, std::string_view atributo) {
  if (objeto.isObject() && objeto.object().has(atributo)) return objeto.object().get(atributo);
  return Value();
}

template <class T>
const orm::ClassInfo& claseDe() {
  return orm::info<T>();
}

// --- the opaque elements' class table ---

// A line of the table: the row's kind (position 1), contact (last item) and definition mode
// (position 8), none for any text, and the class it reads into.
struct ClaseElemento {
  std::string_view tipo;
  std::string_view contacto;
  std::optional<std::string_view> modo;
  const orm::ClassInfo& (*clase)();
};

// Kinds in the order facade, roof, floor, partition; within a kind its contacts; within a contact
// the modes estimated, default, known. The first line that matches gives the class.
const ClaseElemento kClasesElemento[] = {
    {"Fachada", "aire", "Estimadas", &claseDe<FachadaExteriorEstimada>},
    {"Fachada", "aire", "Por defecto", &claseDe<FachadaExteriorDefecto>},
    {"Fachada", "aire", "Conocidas", &claseDe<FachadaExteriorConocida>},
    {"Fachada", "terreno", "Estimadas", &claseDe<FachadaTerrenoEstimada>},
    {"Fachada", "terreno", "Por defecto", &claseDe<FachadaTerrenoDefecto>},
    {"Fachada", "terreno", "Conocidas", &claseDe<FachadaTerrenoConocida>},
    // A party wall's row has no mode: its position 8 holds its length.
    {"Fachada", "edificio", std::nullopt, &claseDe<Medianera>},
    {"Cubierta", "aire", "Estimadas", &claseDe<CubiertaExteriorEstimada>},
    {"Cubierta", "aire", "Por defecto", &claseDe<CubiertaExteriorDefecto>},
    {"Cubierta", "aire", "Conocidas", &claseDe<CubiertaExteriorConocida>},
    {"Cubierta", "terreno", "Estimadas", &claseDe<CubiertaTerrenoEstimada>},
    {"Cubierta", "terreno", "Por defecto", &claseDe<CubiertaTerrenoDefecto>},
    {"Cubierta", "terreno", "Conocidas", &claseDe<CubiertaTerrenoConocida>},
    {"Suelo", "aire", "Estimadas", &claseDe<SueloExteriorEstimada>},
    {"Suelo", "aire", "Por defecto", &claseDe<SueloExteriorDefecto>},
    {"Suelo", "aire", "Conocidas", &claseDe<SueloExteriorConocida>},
    {"Suelo", "terreno", "Estimadas", &claseDe<SueloTerrenoEstimado>},
    {"Suelo", "terreno", "Por defecto", &claseDe<SueloTerrenoDefecto>},
    // A floor on the ground of any other mode, none included, is a known one.
    {"Suelo", "terreno", std::nullopt, &claseDe<SueloTerrenoConocido>},
    {"Partición Interior", "vertical", "Estimadas", &claseDe<ParticionInteriorVerticalEstimada>},
    {"Partición Interior", "vertical", "Por defecto", &claseDe<ParticionInteriorVerticalDefecto>},
    {"Partición Interior", "vertical", "Conocidas", &claseDe<ParticionInteriorVerticalConocida>},
    {"Partición Interior", "horizontal superior", "Estimadas", &claseDe<ParticionHorizontalSuperiorEstimada>},
    {"Partición Interior", "horizontal superior", "Por defecto", &claseDe<ParticionHorizontalSuperiorDefecto>},
    {"Partición Interior", "horizontal superior", "Conocidas", &claseDe<ParticionHorizontalSuperiorConocida>},
    {"Partición Interior", "horizontal inferior", "Estimadas", &claseDe<ParticionHorizontalInferiorEstimada>},
    {"Partición Interior", "horizontal inferior", "Por defecto", &claseDe<ParticionHorizontalInferiorDefecto>},
    {"Partición Interior", "horizontal inferior", "Conocidas", &claseDe<ParticionHorizontalInferiorConocida>},
};

constexpr std::size_t kPosicionTipo = 1;
constexpr std::size_t kPosicionModo = 8;

const orm::ClassInfo* claseElemento(const Value& tipo, const Value& contacto, const Value& modo) {
  const std::optional<std::string> t = texto(tipo), c = texto(contacto), m = texto(modo);
  if (!t || !c) return nullptr;
  for (const ClaseElemento& f : kClasesElemento)
    if (*t == f.tipo && *c == f.contacto && (!f.modo || (m && *m == *f.modo))) return &f.clase();
  return nullptr;
}

// --- the openings' class table ---

// A line of the table: the host class of the object (empty: any other) and its frame share (none:
// any), and the class it reads into.
struct ClaseHueco {
  std::string_view claseTarvo;
  std::optional<std::string_view> porcMarco;
  const orm::ClassInfo& (*clase)();
};

// An estimated opening all frame is a door. The frame share is compared as a text: "100.0" or the
// number 100 give a window.
const ClaseHueco kClasesHueco[] = {
    {tarvo::kHuecoEstimadas, "100", &claseDe<PuertaEstimada>},
    {tarvo::kHuecoEstimadas, std::nullopt, &claseDe<HuecoEstimado>},
    {"", std::nullopt, &claseDe<HuecoConocido>},
};

}  // namespace

const orm::ClassInfo* claseCerramientoTarvo(const Value& fila) {
  if (!fila.isList() && !fila.isTuple()) return nullptr;
  const core::List& c = fila.items();
  if (c.size() <= kPosicionModo) return nullptr;
  return claseElemento(c[kPosicionTipo], c.back(), c[kPosicionModo]);
}

const orm::ClassInfo* claseHuecoTarvo(const Value& objeto) {
  if (!objeto.isObject()) return nullptr;
  for (const ClaseHueco& f : kClasesHueco) {
    if (!f.claseTarvo.empty()) {
      if (!tarvo::host().esHuecoTarvo(objeto, f.claseTarvo)) continue;
      // Of the host class the line names, the frame share is what tells the lines apart.
      if (!objeto.object().has(tarvo::atributosHueco::kPorcMarco)) return nullptr;
    }
    if (f.porcMarco && texto(objeto.object().get(tarvo::atributosHueco::kPorcMarco)) != *f.porcMarco) continue;
    return &f.clase();
  }
  return nullptr;
}

// --- the steps ---

void Proyecto::importarDeTarvoZonas() {
  PasoTarvo paso(*this);
  paso.todoONada([&] {
    const Value listado = tarvo().listadoZonas();
    const core::List& zonas = listaTarvo(listado, "zonas");
    for (std::size_t i = 0; i < zonas.size(); ++i) {
      const Value& zona = zonas[i];
      const Entrada entrada{kZona, i, nombreDeObjeto(zona, "nombre")};
      if (!zona.isObject() || !zona.object().has("nombre") || !zona.object().has("raiz"))
        throw core::FileError("No es una zona de Tarvo con su nombre y su zona raíz", entrada.donde());
      // A zone imported already, by an earlier entry of its name or as the root of a subzone.
      if (getZona(filas::desdeTarvo(entrada.nombre))) continue;
      const bool deEdificio = texto(zona.object().get("raiz")) == std::string_view(tarvo::kEdificioObjeto);
      const std::size_t antes = related(Proyecto::zonas).size();
      paso.importa<Zona>(deEdificio ? claseDe<Zona>() : claseDe<Subzona>(), entrada,
                         [&](Zona& r) { r.importarDeTarvo(zona); });
      // The roots a subzone made on the way joined the list after it, with their names as the host
      // gave them.
      const std::vector<Zona*> ahora = related(Proyecto::zonas);
      for (std::size_t k = antes; k < ahora.size(); ++k) PasoTarvo::decodificaNombre(*ahora[k]);
    }
  });
}

void Proyecto::importarDeTarvoPatronesSombra() {
  PasoTarvo paso(*this);
  paso.todoONada([&] {
    const Value listado = tarvo().value(Tarvo::datosSombras);
    const core::List& entradas = listaTarvo(listado, "patrones de sombra");
    for (std::size_t i = 0; i < entradas.size(); ++i) {
      const Value& fila = entradas[i];
      const Entrada entrada{kPatron, i, nombreDeFila(fila, 0)};
      // An empty entry would have the pattern read a row it does not keep.
      if (filas::vacia(fila)) throw core::FileError("La entrada de sombras está vacía", entrada.donde());
      paso.importa<PatronSombra>(claseDe<PatronSombra>(), entrada,
                                 [&](PatronSombra& r) { r.importarDeTarvo(fila); });
    }
  });
}

void Proyecto::importarDeTarvoCerramientos() {
  PasoTarvo paso(*this);
  paso.todoONada([&] {
    Tarvo& t = tarvo();
    // The constructions first: an element of the known mode finds its own by name.
    const Value composiciones = t.value(Tarvo::listadoComposicionesCerramientos);
    const core::List& lista = listaTarvo(composiciones, "composiciones de cerramientos");
    for (std::size_t i = 0; i < lista.size(); ++i) {
      const Value& composicion = lista[i];
      const Entrada entrada{kComposicion, i, nombreDeObjeto(composicion, "nombre")};
      paso.importa<SistemaConstructivo>(claseDe<SistemaConstructivo>(), entrada, [&](SistemaConstructivo& s) {
        s.set(SistemaConstructivo::datosOriginalTarvo, composicion);
        std::vector<std::string> avisos;
        s.importarDeTarvo(avisos);
        for (std::string& aviso : avisos) paso.problema(std::move(aviso));
      });
    }

    const Value listado = t.listadoCerramientos();
    const core::List& filasTarvo = listaTarvo(listado, "elementos de la envolvente");
    for (std::size_t i = 0; i < filasTarvo.size(); ++i) {
      const Value& fila = filasTarvo[i];
      const Entrada entrada{kElemento, i, nombreDeFila(fila, 0)};
      const orm::ClassInfo* clase = nullptr;
      try {
        const core::List& c = filas::celdas(fila, kElemento);
        // The three are read for every row, whatever its kind.
        const Value& tipo = filas::celda(c, kPosicionTipo, kElemento, "tipo");
        const Value& contacto = filas::celdaDesdeElFinal(c, 1, kElemento, "en contacto con");
        const Value& modo = filas::celda(c, kPosicionModo, kElemento, "modo de definición");
        clase = claseElemento(tipo, contacto, modo);
        if (!clase)
          throw core::FileError("El elemento es de un tipo, un contacto y un modo que no se conocen: «" +
                                texto(tipo).value_or(core::toRepr(tipo)) + "», «" +
                                texto(contacto).value_or(core::toRepr(contacto)) + "», «" +
                                texto(modo).value_or(core::toRepr(modo)) + "»");
      } catch (const core::Error& e) {
        importacion::relanza(e, entrada);
      }
      paso.importa<Cerramiento>(*clase, entrada, [&](Cerramiento& r) { r.importarDeTarvo(fila); });
    }
  });
}

std::vector<Hueco*> Proyecto::importarDeTarvoHuecos() {
  PasoTarvo paso(*this);
  return paso.todoONada([&] {
    std::vector<Hueco*> hechos;
    const Value listado = tarvo().listadoHuecos();
    const core::List& objetos = listaTarvo(listado, "huecos");
    // Openings make no element: the project's elements are gathered by name once for all of them.
    const IndiceCerramientos indice(this);
    for (std::size_t i = 0; i < objetos.size(); ++i) {
      const Value& objeto = objetos[i];
      const Entrada entrada{kHueco, i, nombreDeObjeto(objeto, "descripcion")};
      const orm::ClassInfo* clase = claseHuecoTarvo(objeto);
      if (!clase)
        throw core::FileError("No es un hueco de Tarvo, o es uno estimado sin su porcentaje de marco",
                              entrada.donde());
      Hueco& hueco = paso.importa<Hueco>(*clase, entrada, [&](Hueco& h) {
        std::vector<std::string> problemas;
        h.importarDeTarvo(objeto, &problemas, &indice);
        // The project's opening stands in one of its elements: without it the opening can be
        // neither rated nor saved, so it is refused here, as a thermal bridge without its element
        // is (a set's improved opening may name an element of the building it improves).
        if (!h.parent(Hueco::cerramiento))
          throw core::UserDataError("No se ha encontrado el cerramiento asociado al hueco <" +
                                    texto(entrada.nombre).value_or("") + ">");
        for (std::string& p : problemas) paso.problema(std::move(p));
      });
      hechos.push_back(&hueco);
    }
    return hechos;
  });
}

std::vector<PuenteTermico*> Proyecto::importarDeTarvoPuentesTermicos() {
  PasoTarvo paso(*this);
  return paso.todoONada([&] {
    std::vector<PuenteTermico*> hechos;
    const Value listado = tarvo().listadoPuentesTermicos();
    const core::List& filasTarvo = listaTarvo(listado, "puentes térmicos");
    // Bridges make no element: the project's elements are gathered by name once for all of them.
    const IndiceCerramientos indice(this);
    for (std::size_t i = 0; i < filasTarvo.size(); ++i) {
      const Value& fila = filasTarvo[i];
      const Entrada entrada{kPuente, i, nombreDeFila(fila, 0)};
      hechos.push_back(&paso.importa<PuenteTermico>(claseDe<PuenteTermico>(), entrada,
                                                    [&](PuenteTermico& p) { p.importarDeTarvo(fila, &indice); }));
    }
    return hechos;
  });
}

}  // namespace model

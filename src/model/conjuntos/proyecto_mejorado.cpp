// The improved project of a measure set built from its rated host measure group: the satellites
// duplicated, the host arrays, the elements the measures change turned to the known mode (the
// others kept as the base project has them), and the project's host importers.
#include "model/conjuntos/proyecto_mejorado.hpp"

#include <cstdint>
#include <exception>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "orm/snapshot.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"
#include "tarvo/huecos_tarvo.hpp"

namespace model::conjuntos {
namespace {

using core::Value;

// --- the envelope rows ---

// Positions of a host envelope row; its contact is its last position.
constexpr std::size_t kPosicionTipo = 1;
constexpr std::size_t kPosicionU = 3;
constexpr std::size_t kPosicionMasa = 4;
constexpr std::size_t kPosicionModo = 8;
constexpr std::size_t kPosicionDatosModo = 9;

constexpr std::size_t kPosicionComposicion = 6;

// A host text as the characters it stands for; none for what is no text.
std::optional<std::string> texto(const Value& v) {
  const Value t = filas::desdeTarvo(v);
  if (t.isText()) return t.text();
  return std::nullopt;
}

Value textoTarvo(std::string_view t) { return Value::bytes(core::encodeCp1252(t)); }

// A cell as the text the known mode holds: a text as it is, a number as str() writes it (up to
// 12 significant digits, a whole real with ".0").
Value comoTexto(const Value& celda) {
  if (celda.isText() || celda.isBytes()) return celda;
  return Value::bytes(core::toText(celda));
}

// The improved U as the host's panel keeps a U typed in (two decimals): the text of the mode data,
// and the row's own cell in the kind it was (a number stays a number).
struct UTecleada {
  Value texto;
  Value celda;
};
UTecleada uTecleada(const Value& celda) {
  const std::optional<double> U =
      celda.isInt() || celda.isReal() ? std::optional<double>(celda.asReal()) : core::num::parseDecimal(core::hostText(celda));
  if (!U) return {comoTexto(celda), celda};
  const std::string dos = core::num::fixed(*U, 2);
  Value enCelda = celda.isBytes() ? Value::bytes(dos) : celda.isText() ? Value(dos) : Value(core::num::pyRound(*U, 2));
  return {Value::bytes(dos), std::move(enCelda)};
}

// The cells a known mode's data list is made of.
struct Valores {
  Value U;
  Value masa;
};

// One line of the conversion table: type and contact (empty: any), the new mode data (null: the
// row stays as the group gives it; otherwise its mode becomes "Conocidas"), and whether the row's
// composition goes (the known twin takes its values, not the layers).
struct Conversion {
  std::string_view tipo;
  std::string_view contacto;
  Value (*datos)(const Valores&);
  bool sinComposicion = true;
};

// The first line that matches decides. Each element takes its family's own known layout: a facade
// or a roof against the ground [given, U, mass], a roof to the air its kind first, a floor to the
// air its flag of layers second; an interior partition keeps only its U (its mass is its space's).
// A facade against another building stays a party wall in its own mode.
const Conversion kConversiones[] = {
    {"Fachada", "edificio", nullptr},
    {"Fachada", "", [](const Valores& v) { return Value::makeList({true, v.U, v.masa}); }},
    {"Cubierta", "terreno", [](const Valores& v) { return Value::makeList({true, v.U, v.masa}); }},
    {"Cubierta", "",
     [](const Valores& v) {
       return Value::makeList({textoTarvo("Cubierta Plana"), true, v.U, v.masa});
     }},
    {"Suelo", "aire", [](const Valores& v) { return Value::makeList({true, false, v.U, v.masa}); }},
    {"Suelo", "terreno", [](const Valores& v) { return Value::makeList({true, v.U, v.masa}); }},
    {"Suelo", "", nullptr},
    {"Partición Interior", "", [](const Valores& v) { return Value::makeList({v.U}); }, false},
    {"", "", nullptr},
};

const Conversion& conversionDe(const std::optional<std::string>& tipo, const std::optional<std::string>& contacto) {
  for (const Conversion& c : kConversiones) {
    if (!c.tipo.empty() && tipo != c.tipo) continue;
    if (!c.contacto.empty() && contacto != c.contacto) continue;
    return c;
  }
  return kConversiones[std::size(kConversiones) - 1];
}

// The name a host envelope row or opening object goes by: a row's first cell, an opening's
// description; none for anything else.
std::optional<std::string> nombreDe(const Value& v) {
  if ((v.isList() || v.isTuple()) && !v.items().empty()) return texto(v.items()[0]);
  if (v.isObject() && v.object().has(tarvo::atributosHueco::kDescripcion))
    return texto(v.object().get(tarvo::atributosHueco::kDescripcion));
  return std::nullopt;
}

// The names of a list's items (nombreDe); an empty list for what is no list.
std::vector<std::optional<std::string>> nombresDe(const core::List* lista) {
  std::vector<std::optional<std::string>> r;
  if (!lista) return r;
  r.reserve(lista->size());
  for (const Value& v : *lista) r.push_back(nombreDe(v));
  return r;
}

// The base project's counterparts of the improved items (emparejaPorPosicion: the host rates copies
// of the base's lists, in their order).
std::vector<std::optional<std::size_t>> homologos(const core::List& mejorados, const core::List* base) {
  return emparejaPorPosicion(nombresDe(&mejorados), nombresDe(base)).homologos;
}

// What is unchanged of the base project: an element whose improved item is its counterpart's (the
// base item at `propio`), or which the set's measures do not act on, keeps the counterpart as it is.
const Value* sinCambiar(const core::List* base, std::optional<std::size_t> propio, const Value& mejorado,
                        const CambiaElemento& cambia) {
  if (!base || !propio) return nullptr;
  const Value& suyo = (*base)[*propio];
  if (core::mismoValorHost(suyo, mejorado) || (cambia && !cambia(*propio))) return &suyo;
  return nullptr;
}

const core::List* listaOpcional(const Value& v) { return v.isList() || v.isTuple() ? &v.items() : nullptr; }

// --- the openings ---

// A host opening object of the improved building as a known opening: a deep copy of one the host
// already holds as known, else a new object of the host's known class holding a deep copy of the
// attributes of `objeto` (which is not changed), its typed glass U, solar factor and frame U those
// it was rated with, as texts.
Value huecoConocido(const Value& objeto, std::size_t i) {
  const std::string donde = "hueco " + std::to_string(i + 1) + " de «huecosMejorados» del grupo de medidas de Tarvo";
  if (!objeto.isObject()) throw core::FileError("No es un hueco de Tarvo: " + core::toRepr(objeto), donde);
  const Value copia = core::deepCopy(objeto);
  // One the host's rating already made known (new glass or frame) is the host's as it is.
  if (tarvo::esHuecoDeClase(copia.object(), tarvo::kHuecoConocidas)) return copia;
  core::ObjectPtr conocido = tarvo::host().huecoConocidas(tarvo::host().datosHuecoNuevo());
  for (const auto& [nombre, valor] : copia.object().attributes()) conocido->set(nombre, valor);
  conocido->set(tarvo::atributosHueco::kClase, Value::bytes(tarvo::kHuecoConocidas));
  const std::pair<std::string_view, std::string_view> valores[] = {
      {tarvo::atributosHueco::kUvidrioConocido, tarvo::atributosHueco::kUvidrio},
      {tarvo::atributosHueco::kGvidrioConocido, tarvo::atributosHueco::kGvidrio},
      {tarvo::atributosHueco::kUmarcoConocido, tarvo::atributosHueco::kUmarco}};
  for (const auto& [conocidoComo, calculado] : valores) {
    if (!conocido->has(calculado))
      throw core::FileError("Al hueco de Tarvo le falta el dato «" + std::string(calculado) + "»", donde);
    // Typed values are texts, as the host's panel keeps them.
    const Value v = conocido->get(calculado);
    conocido->set(conocidoComo, v.isInt() || v.isReal() ? Value::bytes(core::num::pyStr(v.asReal())) : v);
  }
  return Value(conocido);
}

// --- the host measure group ---

// A member of the rated group; FileError saying where when it lacks it.
Value delGrupo(const Value& grupo, std::string_view miembro) {
  return miembroHost(grupo, miembro, "grupo de medidas de Tarvo");
}

// A list of the rated group; FileError when it is none.
const core::List& listaDelGrupo(const Value& lista, std::string_view miembro) {
  if (lista.isNull())
    throw core::FileError("El grupo de medidas de Tarvo no tiene valor en «" + std::string(miembro) + "»");
  if (!lista.isList() && !lista.isTuple())
    throw core::FileError("«" + std::string(miembro) +
                          "» del grupo de medidas de Tarvo no es una lista: " + core::toRepr(lista));
  return lista.items();
}

// --- the improved project ---

// The satellite of the base project under `h`, duplicated onto the improved project after the one
// the improved project's construction made is deleted: a deletion clears the project's side,
// which must then point to the duplicate.
template <class T>
T& duplicaSatelite(const Proyecto& base, Proyecto& mejorado, const Proyecto::H::RelatedOne<T>& h) {
  const T* origen = base.related(h);
  if (!origen) throw core::UserDataError("Falta el dato «" + base.label(h) + "» del proyecto");
  if (T* propio = mejorado.related(h)) propio->delete_();
  // The copy, linked to the improved project, is the project's satellite under `h`.
  const_cast<T*>(origen)->duplicar({orm::arg(T::proyecto, Value(&mejorado))});
  T* duplicado = mejorado.related(h);
  if (!duplicado) throw core::InternalError(origen->cls().name() + "::duplicar linked no copy to the project");
  return *duplicado;
}

// A project and what hangs from it: its one-to-one satellites, host arrays and generators' tanks,
// which a deletion does not follow, then the project with the records of its lists.
void borraProyecto(Proyecto& proyecto) {
  for (Instalacion* instalacion : proyecto.related(Proyecto::instalaciones))
    if (DepositoAcumulacion* deposito = instalacion->deposito()) deposito->delete_();
  std::vector<orm::Model*> satelites{
      proyecto.related(Proyecto::datosAdministrativos), proyecto.related(Proyecto::datosGenerales),
      proyecto.related(Proyecto::datosCertificador),    proyecto.related(Proyecto::datosCliente),
      proyecto.related(Proyecto::preciosEnergia),       proyecto.related(Proyecto::datosInforme)};
  for (orm::Model* s : satelites)
    if (s) s->delete_();
  // A whole-building set's improved project read from its group holds its parent's list of layered
  // constructions, not a copy: they are the parent's, and a deletion that followed the list would
  // take them from it.
  const std::string_view construcciones = Proyecto::sistemasConstructivos.name();
  if (const Proyecto* padre = proyecto.parent(Proyecto::proyectoPadre)) {
    const Value* propia = proyecto.findPlain(construcciones);
    const Value* delPadre = padre->findPlain(construcciones);
    if (propia && delPadre && propia->isList() && delPadre->isList() && &propia->list() == &delPadre->list())
      proyecto.setPlain(construcciones, Value::makeList());
  }
  Tarvo* arrays = proyecto.parent(Proyecto::registroTarvo);
  proyecto.delete_();
  if (arrays) arrays->delete_();
}

// The records each improved project's construction made, by the number the store gave the project.
// An improved project and what hangs from it are the set's alone (the comparisons and figures read
// them while it is the set's), so once another replaces it they go from the store for good: a window
// rates and edits a set again and again.
std::unordered_map<std::uint64_t, std::vector<orm::Store::Held>>& registrosDeProyectosMejorados() {
  static std::unordered_map<std::uint64_t, std::vector<orm::Store::Held>> registros;
  return registros;
}

// Notes what the construction of `mejorado` made since `antes`; entries of projects the store no
// longer holds (a clear of the store) are dropped.
void anotaRegistros(const Proyecto& mejorado, orm::Store::Mark antes) {
  orm::Store& store = orm::Store::instance();
  auto& registros = registrosDeProyectosMejorados();
  std::erase_if(registros, [&](const auto& e) { return e.second.empty() || !store.holds(e.second.front()); });
  registros[store.held(mejorado).serial] = store.madeSince(antes);
}

// A replaced improved project out of the registries (borraProyecto), then, when it was built here,
// out of the store with every record its construction made.
void retiraProyecto(Proyecto& anterior) {
  orm::Store& store = orm::Store::instance();
  auto& registros = registrosDeProyectosMejorados();
  const auto hechos = registros.find(store.held(anterior).serial);
  borraProyecto(anterior);
  if (hechos == registros.end()) return;
  const std::vector<orm::Store::Held> van = std::move(hechos->second);
  registros.erase(hechos);
  orm::discard(van);
}

// The fields the improved project takes from the base project: its program, area and use before
// the host arrays are filled (the installations are read as the program has them), its climate
// zones, location and the rest after the records are imported.
const orm::Handle* const kCamposAntes[] = {&Proyecto::programa, &Proyecto::superficie, &Proyecto::tipoEdificio};
const orm::Handle* const kCamposDespues[] = {&Proyecto::HE1,
                                             &Proyecto::HE4,
                                             &Proyecto::NBE,
                                             &Proyecto::alturaMediaLibre,
                                             &Proyecto::localidad,
                                             &Proyecto::provincia,
                                             &Proyecto::numeroPlantas,
                                             &Proyecto::ventilacion,
                                             &Proyecto::consumoDiarioACS};

void copiaCampos(const Proyecto& base, Proyecto& mejorado, std::span<const orm::Handle* const> campos) {
  for (const orm::Handle* h : campos) mejorado.orm::Model::set(*h, base.orm::Model::value(*h));
}

// The base project's host arrays that both kinds of set copy (the copies are independent).
void copiaArraysBase(const Tarvo& base, Tarvo& nuevo, const Value& nombreConjunto) {
  for (const Tarvo::H::Any* h : {&Tarvo::version, &Tarvo::datosAdmin, &Tarvo::datosGen, &Tarvo::datosEnvolvente})
    nuevo.set(*h, core::deepCopy(base.miembro(*h)));
  nuevo.set(Tarvo::listadoConjuntosMMUsuario, Value::makeList());
  // No cost table and no energy prices: ten empty texts.
  core::List precios(10, Value::bytes(""));
  nuevo.set(Tarvo::datosAnalisis,
            Value::makeList({Value::makeList(), Value::makeList(std::move(precios)), Value::makeList()}));
  for (const Tarvo::H::Any* h :
       {&Tarvo::libreriaVidriosMarcos, &Tarvo::datosSombras, &Tarvo::nuevoListadoSombras, &Tarvo::configuracionInforme,
        &Tarvo::diccInformacionExtra, &Tarvo::esEdificioExistente, &Tarvo::listadoNombresSistemasConstrutivos,
        &Tarvo::listadoComposicionesCerramientos})
    nuevo.set(*h, core::deepCopy(base.miembro(*h)));
  nuevo.set(Tarvo::filename, archivoProyectoMejorado(base.miembro(Tarvo::filename), nombreConjunto));
}

// Whether the set's measures change the project's element a base row (or opening object) stands for:
// the one it was read into, its counterpart among `elementos`. A row that made none (its reading
// failed) is left to what the rating made of it.
template <class E>
CambiaElemento cambiaPorFila(const ConjuntoMedidaMejora& conjunto, std::vector<E*> elementos, const core::List* filas) {
  std::vector<std::optional<std::string>> nombres;
  nombres.reserve(elementos.size());
  for (const E* e : elementos) nombres.push_back(nombreParaEmparejar(*e));
  std::vector<std::optional<std::size_t>> pares = emparejaPorPosicion(nombresDe(filas), nombres).homologos;
  return [&conjunto, elementos = std::move(elementos), pares = std::move(pares)](std::size_t fila) {
    const std::optional<std::size_t> k = fila < pares.size() ? pares[fila] : std::nullopt;
    return !k || conjunto.cambiaElemento(*elementos[*k]);
  };
}

// A plain set: the base project's envelope with the elements the set's measures change as the
// group improved them (opaque elements in the known mode, openings as known ones) and the group's
// thermal bridges; the group's installations and improved building.
void arraysDelGrupo(const Value& grupo, const Value& edificio, Tarvo& nuevo, const ConjuntoMedidaMejora& conjunto) {
  nuevo.set(Tarvo::datosInstalaciones, core::deepCopy(delGrupo(grupo, "datosInstalaciones")));
  nuevo.set(Tarvo::datosEdificio, core::deepCopy(edificio));

  // Items after the third (the zone list) stay as the base project has them; so does every element
  // the measures leave as it was.
  nuevo.posicion(Tarvo::datosEnvolvente, 2);
  Value envolvente = nuevo.miembro(Tarvo::datosEnvolvente);
  if (envolvente.isTuple()) {
    envolvente = Value::makeList(envolvente.items());
    nuevo.set(Tarvo::datosEnvolvente, envolvente);
  }
  core::List& items = envolvente.list();
  const Value base = core::deepCopy(Value::makeList({items[0], items[1]}));
  const core::List* huecosBase = listaOpcional(base.list()[1]);

  const Proyecto& proyecto = conjunto.at(ConjuntoMedidaMejora::proyecto);
  items[0] = filasCerramientoConocidas(
      delGrupo(grupo, tarvo::atributosGrupo::kCerramientosMejorados), base.list()[0],
      cambiaPorFila(conjunto, proyecto.related(Proyecto::cerramientos), listaOpcional(base.list()[0])));
  const Value huecosMejorados = delGrupo(grupo, tarvo::atributosGrupo::kHuecosMejorados);
  const CambiaElemento cambiaHueco = cambiaPorFila(conjunto, proyecto.related(Proyecto::huecos), huecosBase);
  core::List huecos;
  const core::List& objetos = listaDelGrupo(huecosMejorados, "huecosMejorados");
  const std::vector<std::optional<std::size_t>> huecosHomologos = homologos(objetos, huecosBase);
  for (std::size_t i = 0; i < objetos.size(); ++i) {
    if (const Value* propio = sinCambiar(huecosBase, huecosHomologos[i], objetos[i], cambiaHueco))
      huecos.push_back(*propio);
    else
      huecos.push_back(huecoConocido(objetos[i], i));
  }
  const Value puentes = delGrupo(grupo, tarvo::atributosGrupo::kPuentesTermicosMejorados);
  listaDelGrupo(puentes, "puentesTermicosMejorados");
  items[1] = Value::makeList(std::move(huecos));
  items[2] = puentes;
}

// A whole-building set: the improved building's own arrays, shared with the group.
void arraysDelEdificio(const Value& edificio, Tarvo& nuevo) {
  nuevo.set(Tarvo::datosInstalaciones, miembroHost(edificio, "datosInstalaciones", "edificio mejorado de Tarvo"));
  nuevo.set(Tarvo::datosEdificio, edificio);
  nuevo.importarDeDatosEdificio(edificio, Value(), Value(), nuevo.miembro(Tarvo::version));
}

const TipoConjunto& tipoDe(const ConjuntoMedidaMejora& conjunto) {
  const auto* tipo = conjunto.cls().entry<TipoConjunto>();
  if (!tipo) throw core::InternalError(conjunto.cls().name() + " has no kind entry TipoConjunto");
  return *tipo;
}

}  // namespace

Value filasCerramientoConocidas(const Value& cerramientosMejorados, const Value& filasBase,
                                const CambiaElemento& cambia) {
  const core::List& filasGrupo = listaDelGrupo(cerramientosMejorados, "cerramientosMejorados");
  const core::List* base = listaOpcional(filasBase);
  const std::vector<std::optional<std::size_t>> propias = homologos(filasGrupo, base);
  core::List convertidas;
  for (std::size_t i = 0; i < filasGrupo.size(); ++i) {
    const Value& fila = filasGrupo[i];
    try {
      const core::List& original = filas::celdas(fila, filas::kFilaEnvolvente);
      if (const Value* propia = sinCambiar(base, propias[i], fila, cambia)) {
        convertidas.push_back(core::deepCopy(*propia));
        continue;
      }
      Value copia = core::deepCopy(Value::makeList(original));
      core::List& c = copia.list();
      const auto tipo = texto(filas::celda(c, kPosicionTipo, filas::kFilaEnvolvente, "tipo"));
      const auto contacto = texto(filas::celdaDesdeElFinal(c, 1, filas::kFilaEnvolvente, "en contacto con"));
      const Conversion& conversion = conversionDe(tipo, contacto);
      if (conversion.datos) {
        const UTecleada U = uTecleada(filas::celda(c, kPosicionU, filas::kFilaEnvolvente, "transmitancia"));
        const Valores valores{U.texto,
                              comoTexto(filas::celda(c, kPosicionMasa, filas::kFilaEnvolvente, "masa por superficie"))};
        filas::celda(c, kPosicionDatosModo, filas::kFilaEnvolvente, "datos del modo de definición");
        c[kPosicionU] = U.celda;
        if (conversion.sinComposicion) c[kPosicionComposicion] = Value::bytes("");
        c[kPosicionModo] = textoTarvo("Conocidas");
        c[kPosicionDatosModo] = conversion.datos(valores);
      }
      convertidas.push_back(std::move(copia));
    } catch (const core::FileError& e) {
      const Value nombre = (fila.isList() || fila.isTuple()) && !fila.items().empty() ? fila.items()[0] : Value();
      std::string donde = std::string(filas::kFilaEnvolvente) + " " + std::to_string(i + 1);
      if (nombre.isText() || nombre.isBytes()) donde += " «" + core::hostText(nombre) + "»";
      throw core::FileError(e.what(), donde + " de «cerramientosMejorados» del grupo de medidas de Tarvo");
    }
  }
  return Value::makeList(std::move(convertidas));
}

Value archivoProyectoMejorado(const Value& filename, const Value& nombreConjunto) {
  const bool bytes = filename.isBytes();
  if (!bytes && !filename.isText())
    throw core::FileError("El nombre de archivo del proyecto de Tarvo no es un texto: " + core::toRepr(filename),
                          std::string(Tarvo::filename.name()));
  const std::string ruta = bytes ? filename.bytesData() : filename.text();
  const std::size_t corte = ruta.find_last_of("/\\");
  const std::size_t inicio = corte == std::string::npos ? 0 : corte + 1;
  // The letters of both encodings' ASCII part: the folders' separators and the extension are there.
  std::string nombre = ruta.substr(inicio);
  for (char& ch : nombre)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  constexpr std::string_view kExtension = ".tarvo";
  if (nombre.ends_with(kExtension)) {
    // The set's name may not take the file to another folder nor hold what no file name holds.
    const std::string original = core::hostText(nombreConjunto);
    std::string seguro;
    for (std::size_t i = 0; i < original.size(); ++i) {
      const auto ch = static_cast<unsigned char>(original[i]);
      if (original.compare(i, 2, "..") == 0) {
        seguro += '_';
        ++i;
      } else if (ch == '/' || ch == '\\' || ch < 0x20 || ch == 0x7f) {
        seguro += '_';
      } else {
        seguro += original[i];
      }
    }
    if (bytes) {
      try {
        seguro = core::encodeCp1252(seguro, core::OnError::Strict);
      } catch (const core::ValueError&) {
        throw core::UserDataError("El nombre del conjunto de medidas de mejora «" + original +
                                  "» tiene caracteres que Tarvo no puede guardar en un nombre de archivo");
      }
    }
    nombre = nombre.substr(0, nombre.size() - kExtension.size()) + "-" + seguro + std::string(kExtension);
  }
  const std::string resultado = ruta.substr(0, inicio) + nombre;
  return bytes ? Value::bytes(resultado) : Value(resultado);
}

Proyecto& construyeProyectoMejorado(ConjuntoMedidaMejora& conjunto) {
  const Value nombreConjunto = conjunto.value(ConjuntoMedidaMejora::nombre);
  if (!nombreConjunto.isText() && !nombreConjunto.isBytes())
    throw core::UserDataError("Falta el dato «" + conjunto.label(ConjuntoMedidaMejora::nombre) + "»");
  const Value grupo = conjunto.value(ConjuntoMedidaMejora::conjuntoTarvo);
  const Value edificio = edificioMejorado(conjunto);
  if (!edificio.isObject())
    throw core::UserDataError("El conjunto de medidas de mejora «" + core::hostText(nombreConjunto) +
                              "» aún no se ha calificado");
  const TipoConjunto& tipo = tipoDe(conjunto);
  Proyecto& base = conjunto.at(ConjuntoMedidaMejora::proyecto);

  const orm::Store::Mark antes = orm::Store::instance().mark();
  // A build that fails is taken back by the step (the set as it was, what it made deleted); what it
  // made then leaves the store too, as a window may try again and again.
  struct AlFallar {
    orm::Store::Mark antes;
    int excepciones = std::uncaught_exceptions();
    ~AlFallar() {
      if (std::uncaught_exceptions() > excepciones) orm::discard(orm::Store::instance().madeSince(antes));
    }
  } alFallar{antes};
  return orm::allOrNothing(conjunto, [&]() -> Proyecto& {
    Proyecto& mejorado = *orm::make<Proyecto>();
    DatosAdministrativos& administrativos = duplicaSatelite(base, mejorado, Proyecto::datosAdministrativos);
    // A building without a name gives the improved one only the set's.
    const Value edificioBase = base.related(Proyecto::datosAdministrativos)->value(DatosAdministrativos::nombre);
    const std::string nombre = (edificioBase.isNull() ? std::string() : core::hostText(edificioBase)) +
                               " -MM: " + core::hostText(nombreConjunto);
    administrativos.set(DatosAdministrativos::nombre, nombre);
    duplicaSatelite(base, mejorado, Proyecto::datosGenerales);
    duplicaSatelite(base, mejorado, Proyecto::datosCertificador);
    duplicaSatelite(base, mejorado, Proyecto::datosCliente);
    mejorado.set(Proyecto::nombre, nombre);
    copiaCampos(base, mejorado, kCamposAntes);

    // New host arrays in place of those the construction made, which go.
    Tarvo* propios = mejorado.parent(Proyecto::registroTarvo);
    Tarvo& arrays = *orm::make<Tarvo>();
    mejorado.set(Proyecto::registroTarvo, &arrays);
    if (propios) propios->delete_();
    copiaArraysBase(base.tarvo(), arrays, nombreConjunto);
    switch (tipo.proyectoMejorado) {
      case OrigenProyectoMejorado::ArraysDelProyecto:
        arraysDelGrupo(grupo, edificio, arrays, conjunto);
        break;
      case OrigenProyectoMejorado::EdificioMejorado:
        arraysDelEdificio(edificio, arrays);
        break;
    }
    // Elements find their shading pattern, and bridges their element, by name in the project.
    mejorado.importarDeTarvoPatronesSombra();
    mejorado.importarDeTarvoCerramientos();
    mejorado.importarDeTarvoHuecos();
    mejorado.importarDeTarvoPuentesTermicos();
    mejorado.importarDeTarvoInstalaciones();

    copiaCampos(base, mejorado, kCamposDespues);

    // The improved project built before goes with its records; nothing fails after this.
    Proyecto* anterior = conjunto.parent(ConjuntoMedidaMejora::proyectoMejorado);
    conjunto.set(ConjuntoMedidaMejora::proyectoMejorado, &mejorado);
    anotaMejorasDelProyectoMejorado(conjunto);
    anotaRegistros(mejorado, antes);
    if (anterior && anterior != &base) retiraProyecto(*anterior);
    return mejorado;
  });
}

}  // namespace model::conjuntos

// The improved project of a measure set built from its rated host measure group: the satellites
// duplicated, the host arrays, the envelope rows turned to the known mode, the openings turned to
// known ones, and the project's host importers.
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
#include "model/conjuntos/conjuntos.hpp"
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

// Positions of a host measure record and of an insulation record's data list.
constexpr std::size_t kPosicionEtiquetaMedida = 1;
constexpr std::size_t kPosicionDatosMedida = 2;
constexpr std::size_t kDatoAislaSuelo = 2;
constexpr std::size_t kDatoNuevaU = 6;
constexpr std::string_view kEtiquetaAislamiento = "Adición de Aislamiento Térmico";
constexpr std::string_view kFilaMedida = "medida de mejora";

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

// The cells a known mode's data list is made of.
struct Valores {
  Value U;
  Value masa;
  Value transmitanciaSuelo;
};

// What must hold, besides type and contact, for a line of the conversion table to decide.
enum class Condicion {
  Ninguna,
  // No insulation record of the group insulates floors.
  SinAislamientoDeSuelos,
  // The row's own mode data holds exactly three items, or any other number.
  DatosDeTres,
  DatosDeOtroNumero,
};

// One line of the conversion table: type and contact (empty: any), the condition, and the new
// mode data (null: the row stays as it is; otherwise its mode becomes "Conocidas").
struct Conversion {
  std::string_view tipo;
  std::string_view contacto;
  Condicion condicion;
  Value (*datos)(const Valores&);
};

// The first line that matches decides. A facade against another building stays a party wall in
// its own mode; floors are converted only with an insulation record that insulates floors.
const Conversion kConversiones[] = {
    {"Fachada", "edificio", Condicion::Ninguna, nullptr},
    {"Fachada", "", Condicion::Ninguna,
     [](const Valores& v) {
       return Value::makeList({true, v.U, v.masa});
     }},
    {"Cubierta", "", Condicion::Ninguna,
     [](const Valores& v) {
       return Value::makeList({textoTarvo("Cubierta Plana"), true, v.U, v.masa});
     }},
    {"Suelo", "", Condicion::SinAislamientoDeSuelos, nullptr},
    {"Suelo", "aire", Condicion::DatosDeTres,
     [](const Valores& v) {
       return Value::makeList({true, v.transmitanciaSuelo, v.masa});
     }},
    {"Suelo", "aire", Condicion::DatosDeOtroNumero,
     [](const Valores& v) {
       return Value::makeList({true, false, v.transmitanciaSuelo, v.masa});
     }},
    {"Suelo", "terreno", Condicion::Ninguna,
     [](const Valores& v) {
       return Value::makeList({true, v.U, v.masa});
     }},
    {"Suelo", "", Condicion::Ninguna, nullptr},
    {"Partición Interior", "", Condicion::Ninguna, [](const Valores& v) { return Value::makeList({v.U}); }},
    {"", "", Condicion::Ninguna, nullptr},
};

bool cumple(Condicion condicion, const Value& datosModo, bool haySuelo) {
  switch (condicion) {
    case Condicion::Ninguna:
      return true;
    case Condicion::SinAislamientoDeSuelos:
      return !haySuelo;
    case Condicion::DatosDeTres:
    case Condicion::DatosDeOtroNumero: {
      const bool tres = (datosModo.isList() || datosModo.isTuple()) && datosModo.items().size() == 3;
      return tres == (condicion == Condicion::DatosDeTres);
    }
  }
  return false;
}

const Conversion& conversionDe(const std::optional<std::string>& tipo, const std::optional<std::string>& contacto,
                               const Value& datosModo, bool haySuelo) {
  for (const Conversion& c : kConversiones) {
    if (!c.tipo.empty() && tipo != c.tipo) continue;
    if (!c.contacto.empty() && contacto != c.contacto) continue;
    if (cumple(c.condicion, datosModo, haySuelo)) return c;
  }
  return kConversiones[std::size(kConversiones) - 1];
}

// The floors' new U: item 6 of the data of the first insulation record that insulates floors. A
// record of another kind is not looked into.
std::optional<Value> transmitanciaSuelo(const Value& medidasMejoraEnvolvente) {
  if (!medidasMejoraEnvolvente.isList() && !medidasMejoraEnvolvente.isTuple())
    throw core::FileError("Las medidas de la envolvente del grupo de medidas de Tarvo no son una lista: " +
                          core::toRepr(medidasMejoraEnvolvente));
  const core::List& medidas = medidasMejoraEnvolvente.items();
  for (std::size_t i = 0; i < medidas.size(); ++i) {
    try {
      const core::List& registro = filas::celdas(medidas[i], kFilaMedida);
      if (texto(filas::celda(registro, kPosicionEtiquetaMedida, kFilaMedida, "tipo")) != kEtiquetaAislamiento) continue;
      const core::List& datos =
          filas::celdas(filas::celda(registro, kPosicionDatosMedida, kFilaMedida, "datos"), kFilaMedida);
      if (!filas::celda(datos, kDatoAislaSuelo, kFilaMedida, "¿aislaSuelo?").truthy()) continue;
      return filas::celda(datos, kDatoNuevaU, kFilaMedida, "nueva transmitancia");
    } catch (const core::FileError& e) {
      throw core::FileError(
          e.what(), "medida " + std::to_string(i + 1) + " de «medidasMejoraEnvolvente» del grupo de medidas de Tarvo");
    }
  }
  return std::nullopt;
}

// --- the openings ---

// A host opening object of the improved building as a known opening: a new object of the host's
// known class holding a deep copy of the attributes of `objeto` (which is not changed), its
// typed glass U, solar factor and frame U those it was rated with.
Value huecoConocido(const Value& objeto, std::size_t i) {
  const std::string donde = "hueco " + std::to_string(i + 1) + " de «huecosMejorados» del grupo de medidas de Tarvo";
  if (!objeto.isObject()) throw core::FileError("No es un hueco de Tarvo: " + core::toRepr(objeto), donde);
  const Value copia = core::deepCopy(objeto);
  core::ObjectPtr conocido = tarvo::host().huecoConocidas(tarvo::host().datosHuecoNuevo());
  for (const auto& [nombre, valor] : copia.object().attributes()) conocido->set(nombre, valor);
  conocido->set("__tipo__", Value::bytes(tarvo::kHuecoConocidas));
  const std::pair<std::string_view, std::string_view> valores[] = {
      {tarvo::atributosHueco::kUvidrioConocido, tarvo::atributosHueco::kUvidrio},
      {tarvo::atributosHueco::kGvidrioConocido, tarvo::atributosHueco::kGvidrio},
      {tarvo::atributosHueco::kUmarcoConocido, tarvo::atributosHueco::kUmarco}};
  for (const auto& [conocidoComo, calculado] : valores) {
    if (!conocido->has(calculado))
      throw core::FileError("Al hueco de Tarvo le falta el dato «" + std::string(calculado) + "»", donde);
    conocido->set(conocidoComo, conocido->get(calculado));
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

// A plain set: the base project's envelope with the group's improved elements (known mode),
// openings (known ones) and thermal bridges, and the group's installations and improved building.
void arraysDelGrupo(const Value& grupo, const Value& edificio, Tarvo& nuevo) {
  nuevo.set(Tarvo::datosInstalaciones, core::deepCopy(delGrupo(grupo, "datosInstalaciones")));
  nuevo.set(Tarvo::datosEdificio, core::deepCopy(edificio));

  const Value cerramientos =
      filasCerramientoConocidas(delGrupo(grupo, tarvo::atributosGrupo::kCerramientosMejorados),
                                delGrupo(grupo, tarvo::atributosGrupo::kMedidasMejoraEnvolvente));
  const Value huecosMejorados = delGrupo(grupo, tarvo::atributosGrupo::kHuecosMejorados);
  core::List huecos;
  const core::List& objetos = listaDelGrupo(huecosMejorados, "huecosMejorados");
  for (std::size_t i = 0; i < objetos.size(); ++i) huecos.push_back(huecoConocido(objetos[i], i));
  const Value puentes = delGrupo(grupo, tarvo::atributosGrupo::kPuentesTermicosMejorados);
  listaDelGrupo(puentes, "puentesTermicosMejorados");

  // Items after the third (the zone list) stay as the base project has them.
  nuevo.posicion(Tarvo::datosEnvolvente, 2);
  Value envolvente = nuevo.miembro(Tarvo::datosEnvolvente);
  if (envolvente.isTuple()) {
    envolvente = Value::makeList(envolvente.items());
    nuevo.set(Tarvo::datosEnvolvente, envolvente);
  }
  core::List& items = envolvente.list();
  items[0] = cerramientos;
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

Value filasCerramientoConocidas(const Value& cerramientosMejorados, const Value& medidasMejoraEnvolvente) {
  const core::List& filasGrupo = listaDelGrupo(cerramientosMejorados, "cerramientosMejorados");
  const std::optional<Value> suelo = transmitanciaSuelo(medidasMejoraEnvolvente);
  core::List convertidas;
  for (std::size_t i = 0; i < filasGrupo.size(); ++i) {
    const Value& fila = filasGrupo[i];
    try {
      const core::List& original = filas::celdas(fila, filas::kFilaEnvolvente);
      Value copia = core::deepCopy(Value::makeList(original));
      core::List& c = copia.list();
      const auto tipo = texto(filas::celda(c, kPosicionTipo, filas::kFilaEnvolvente, "tipo"));
      const auto contacto = texto(filas::celdaDesdeElFinal(c, 1, filas::kFilaEnvolvente, "en contacto con"));
      const Valores valores{comoTexto(filas::celda(c, kPosicionU, filas::kFilaEnvolvente, "transmitancia")),
                            comoTexto(filas::celda(c, kPosicionMasa, filas::kFilaEnvolvente, "masa por superficie")),
                            suelo.value_or(Value())};
      const Value datosModo = kPosicionDatosModo < c.size() ? c[kPosicionDatosModo] : Value();
      const Conversion& conversion = conversionDe(tipo, contacto, datosModo, suelo.has_value());
      if (conversion.datos) {
        filas::celda(c, kPosicionDatosModo, filas::kFilaEnvolvente, "datos del modo de definición");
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
        arraysDelGrupo(grupo, edificio, arrays);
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

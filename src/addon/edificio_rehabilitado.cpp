// The renovated building of an add-on set with the maker's products, written into the sets' folder
// and rated as the host rates it once the set is handed back, and the set's step-0 rating built on
// it.
#include "addon/edificio_rehabilitado.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "addon/grupos_tarvo.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/proyecto_complemento.hpp"
#include "addon/traduccion.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/lectura.hpp"
#include "core/winpath.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"

namespace addon {
namespace {

namespace fs = std::filesystem;
using core::Value;
using C = ConjuntoComplemento;
namespace g = tarvo::atributosGrupo;

// A path text of the set: a host text or bytes; none for any other value or an empty text.
std::optional<fs::path> rutaDe(const Value& v) {
  if (!(v.isText() || v.isBytes())) return std::nullopt;
  const std::string t = core::hostText(v);
  if (t.empty()) return std::nullopt;
  return fs::path(t);
}

// The file a whole-building group names.
std::optional<fs::path> rutaDelGrupo(const Value& grupo) {
  if (!esGrupoEdificioCompleto(grupo) || !grupo.object().has(g::kMejoras)) return std::nullopt;
  return rutaDe(grupo.object().get(g::kMejoras));
}

// What the file a whole-building group names holds now; none when there is none or it cannot be
// read (it may then hold anything).
std::optional<std::string> contenidoDelGrupo(const Value& grupo) {
  const std::optional<fs::path> ruta = rutaDelGrupo(grupo);
  if (!ruta) return std::nullopt;
  std::error_code error;
  std::string contenido = core::leeArchivo(*ruta, error);
  if (error) return std::nullopt;
  return contenido;
}

// The renovated building's file step 0 last wrote for the set.
std::optional<fs::path> rutaPropia(const C& conjunto) {
  const std::optional<std::string> ruta = conjunto.get(C::rutaEdificioRehabilitado);
  if (!ruta || ruta->empty()) return std::nullopt;
  return fs::path(*ruta);
}

bool enCarpeta(const fs::path& archivo, const fs::path& carpeta) {
  std::error_code error;
  if (!fs::is_regular_file(fs::symlink_status(archivo, error))) return false;
  return fs::equivalent(archivo.parent_path(), carpeta, error);
}

bool ocupado(const fs::path& ruta) {
  std::error_code error;
  return fs::exists(fs::symlink_status(ruta, error));
}

// A name made from `nombre` that nothing in `carpeta` holds but, maybe, `propio`, and that is none of
// `tomados`.
fs::path nombreLibre(const std::string& nombre, const fs::path& carpeta, const std::optional<fs::path>& propio,
                     const std::vector<std::string>& tomados) {
  const std::string base = core::winpath::nombreArchivoSeguro(
      core::winpath::nombreArchivoSeguro(nombre, "", "conjunto"), ".tarvo", "conjunto");
  return carpeta / fs::u8path(core::winpath::nombreLibre(base, "", [&](const std::string& texto) {
           const fs::path ruta = carpeta / fs::u8path(texto);
           if (propio && ruta == *propio) return false;
           return ocupado(ruta) || std::find(tomados.begin(), tomados.end(), texto) != tomados.end();
         }));
}

std::string nombreDe(const C& conjunto) { return core::toText(conjunto.value(C::nombre)); }

// The set takes back the group it was read with, its measures' records being `registros`, those it
// was read with, when the group's file holds what it held then, or is the set's own file in the
// sets' folder (which a rating since wrote over) and is written back as it was. A file elsewhere is
// not the add-on's to write: then nothing changes and the set is not restored.
bool restaurarGrupoLeido(C& conjunto, EstadoComplemento& estado, const Value& registros) {
  const std::optional<C::Leido>& leido = conjunto.leido();
  if (!leido || leido->registros.isNull() || registros != leido->registros || !leido->contenido || !estado.proyecto)
    return false;
  const Value grupo = leido->grupo;
  const std::optional<fs::path> ruta = rutaDelGrupo(grupo);
  if (!ruta) return false;
  if (contenidoDelGrupo(grupo) != *leido->contenido) {
    if (!enCarpeta(*ruta, crearCarpetaConjuntos(*estado.proyecto))) return false;
    core::escribeArchivoSeguro(*ruta, *leido->contenido);
  }
  conjunto.set(C::conjuntoTarvo, grupo);
  // The hand-back names this file, not one an earlier hand-back of the set named.
  conjunto.set(C::rutaEdificioRehabilitado, Value(ruta->string()));
  conjunto.set(C::registrosEdificioRehabilitado, registros);
  return true;
}

// What the set's renovated building is built from: the measures' host records as an ordinary group
// of the set would hold them, and the elements each maker's measure names (its records act on whole
// families: the names tell which of their elements). None when the set cannot write them (its
// rating would fail the same way).
Value registrosDe(const C& conjunto) {
  try {
    Value elementos = Value::makeList();
    for (const model::MedidaMejora* m : conjunto.medidasEnOrden())
      if (const MedidaFabricante* f = comoMedidaFabricante(m)) {
        const std::vector<std::string> nombres = f->nombresElementos();
        elementos.list().push_back(Value::makeList(core::List(nombres.begin(), nombres.end())));
      }
    return Value::makeList({conjunto.filaGrupoTarvo().mejoras, std::move(elementos)});
  } catch (const core::Error&) {
    return Value();
  }
}

// The improved project's host arrays saved as a building of its own, the file the host rates as the
// set's renovated building: the project's arrays as read (`base`), with the elements, installations
// and bridges the set's measures change, and none of the project's measure sets, cost rows or the
// add-on's stored record (they are the project's, not the building's); the energy prices stay.
// Nothing goes through the records: an element the measures leave alone keeps every cell of its row.
void guardarComoEdificio(model::Proyecto& mejorado, const model::Tarvo& base, const fs::path& ruta) {
  using model::Tarvo;
  Tarvo& arrays = mejorado.tarvo();
  if (base.holds(Tarvo::datosGenDelPanel)) arrays.set(Tarvo::datosGen, core::deepCopy(base.miembro(Tarvo::datosGenDelPanel)));
  Value analisis = core::deepCopy(base.miembro(Tarvo::datosAnalisis));
  constexpr std::size_t kTablaCostes = 2;
  if ((analisis.isList() || analisis.isTuple()) && analisis.items().size() > kTablaCostes) {
    if (analisis.isTuple()) analisis = Value::makeList(analisis.items());
    analisis.list()[kTablaCostes] = Value::makeList();
    arrays.set(Tarvo::datosAnalisis, analisis);
  }
  // The version line as the host's file holds it, a text of its code page.
  const Value version = arrays.miembro(Tarvo::version);
  if (version.isText()) arrays.set(Tarvo::version, Value::bytes(core::encodeCp1252(version.text())));
  arrays.set(Tarvo::listadoConjuntosMMUsuario, Value::makeList());
  arrays.set(Tarvo::diccInformacionExtra, Value::makeDict());
  arrays.saveTarvo(ruta);
}

}  // namespace

std::optional<fs::path> archivoPropio(const C& conjunto, const fs::path& carpeta) {
  for (const std::optional<fs::path>& ruta : {rutaPropia(conjunto), rutaDelGrupo(conjunto.value(C::conjuntoTarvo))})
    if (ruta && enCarpeta(*ruta, carpeta)) return carpeta / ruta->filename();
  return std::nullopt;
}

std::vector<std::string> archivosConservados(const EstadoComplemento& e) {
  std::vector<std::string> r;
  if (!e.proyecto) return r;
  for (const model::Proyecto::GrupoSinLeer& g : e.proyecto->gruposSinLeerGuardados())
    if (const std::optional<fs::path> ruta = rutaDelGrupo(g.grupo)) {
      // The host's own path, a Windows one among them, split as the host splits it.
      const std::string nombre = core::winpath::split(ruta->string()).second;
      if (!nombre.empty()) r.push_back(nombre);
    }
  return r;
}

fs::path archivoParaConjunto(const C& conjunto, const fs::path& carpeta, const std::vector<std::string>& tomados) {
  if (std::optional<fs::path> propio = archivoPropio(conjunto, carpeta)) return *propio;
  return nombreLibre(nombreDe(conjunto), carpeta, std::nullopt, tomados);
}

fs::path C::escribirEdificioRehabilitado(EstadoComplemento& estado) {
  if (!estado.proyecto)
    throw core::InternalError("ConjuntoComplemento::escribirEdificioRehabilitado: the state has no working project");
  C& conjunto = *this;
  // Made before anything is built: a project without a file stops here.
  const fs::path carpeta = crearCarpetaConjuntos(*estado.proyecto);
  const fs::path ruta = archivoParaConjunto(conjunto, carpeta, archivosConservados(estado));
  // A set bound to the host's whole-building group has its measures rated in an ordinary group of
  // their own while the building is built; its group, and the improved building holding its own
  // copies of the elements its measures name, are put back afterwards.
  struct Apartado {
    C& conjunto;
    bool activo = false;
    Value grupo{};
    model::Proyecto* mejorado = nullptr;
    ~Apartado() {
      if (!activo) return;
      conjunto.set(C::conjuntoTarvo, grupo);
      conjunto.set(C::proyectoMejorado, mejorado);
    }
  } apartado{conjunto};
  if (esGrupoEdificioCompleto(conjunto.value(C::conjuntoTarvo))) {
    apartado.grupo = conjunto.value(C::conjuntoTarvo);
    apartado.mejorado = conjunto.parent(C::proyectoMejorado);
    apartado.activo = true;
    conjunto.set(C::conjuntoTarvo, Value());
    conjunto.set(C::proyectoMejorado, nullptr);
  }
  // The improved project lives only while it is written: a plain set's measures name the working
  // project's elements, and nothing may come to hold the records of a project the next rating
  // deletes.
  model::Proyecto& mejorado = conjunto.convierteEnCasoBase();
  const auto soltar = [&] {
    conjunto.set(C::proyectoMejorado, nullptr);
    mejorado.delete_();
  };
  try {
    guardarComoEdificio(mejorado, conjunto.at(C::proyecto).tarvo(), ruta);
  } catch (...) {
    soltar();
    throw;
  }
  soltar();
  conjunto.set(C::rutaEdificioRehabilitado, Value(ruta.string()));
  return ruta;
}

bool C::edificioRehabilitadoAlDia() const {
  if (premium() || !tieneProductos()) return true;
  const Value registros = registrosDe(*this);
  if (registros.isNull() || value(registrosEdificioRehabilitado) != registros) return false;
  return esGrupoEdificioCompleto(value(conjuntoTarvo)) || rutaPropia(*this).has_value();
}

void C::edificioRehabilitadoLeido() {
  const Value registros = registrosDe(*this);
  set(registrosEdificioRehabilitado, core::deepCopy(registros));
  leido_ = Leido{.grupo = value(conjuntoTarvo),
                 .registros = core::deepCopy(registros),
                 .contenido = contenidoDelGrupo(value(conjuntoTarvo))};
}

void C::rehacerSobreElProyecto(EstadoComplemento& estado, core::Mensaje porque) {
  leido_.reset();
  set(registrosEdificioRehabilitado, Value());
  noCoincidia_ = std::move(porque);
  calificarNormal(estado);
}

void C::calificarDesdeEdificioRehabilitado(EstadoComplemento& estado) {
  if (premium() || !tieneProductos()) return;
  const Value grupo = value(C::conjuntoTarvo);
  const bool completo = esGrupoEdificioCompleto(grupo);
  // A set read back from a saved project keeps the host's rating of its file until its measures
  // change.
  if (completo && edificioRehabilitadoAlDia()) return;
  const Value registros = core::deepCopy(registrosDe(*this));
  // Measures changed and brought back to those the set was read with: the file it was read from, as
  // it was read, is their renovated building again, and the host's rating of it the set's, as on
  // opening. The group alone would not do: a rating since may have written over that file, and the
  // group's results would then describe a building the file no longer holds.
  if (restaurarGrupoLeido(*this, estado, registros)) return;
  const fs::path ruta = escribirEdificioRehabilitado(estado);
  if (!grupo.isObject()) return;
  core::HostObject& propio = grupo.object();
  const Value original = propio.has(g::kDatosEdificioOriginal) ? propio.get(g::kDatosEdificioOriginal) : Value();
  const Value nombre = propio.has(g::kNombre) ? propio.get(g::kNombre) : Value::bytes("");
  const auto texto = [&](std::string_view campo) {
    return completo && propio.has(campo) ? propio.get(campo) : Value::bytes("");
  };
  Value nuevo(tarvo::host().mejoraEdificioCompleto(nombre, original, Value(ruta.string()),
                                                   texto(C::caracteristicas.name()), texto(C::otrosDatos.name())));
  tarvo::host().calificacionGrupoMedidasMejora(nuevo.object());
  if (completo) {
    // A group of its own on the new file: the host's group stays as the project holds it until the
    // set is handed back.
    set(C::conjuntoTarvo, nuevo);
  } else {
    // The set's own ordinary group keeps everything else its rating left.
    propio.set(g::kDatosNuevoEdificio, nuevo.object().get(g::kDatosNuevoEdificio));
  }
  set(C::registrosEdificioRehabilitado, registros);
}

void C::calificarNormal(EstadoComplemento& estado) {
  if (premium()) return;
  // A new set is made without project: it is the working project's set.
  if (!parent(C::proyecto))
    if (model::Proyecto* p = estado.proyectoAuxiliar ? estado.proyectoAuxiliar : estado.proyecto) set(C::proyecto, p);
  calificando([&] {
    exportarAInterfazTarvo();
    // A whole-building set left without the maker's products has no renovated building of its own:
    // it is rated as it is handed back, in an ordinary group of its measures, not by the file of its
    // last rating, which held the measures since deleted.
    if (!tieneProductos() && esGrupoEdificioCompleto(value(C::conjuntoTarvo))) set(C::conjuntoTarvo, Value());
    // A set bound to a host whole-building group is rated from its renovated building: its measures
    // are never written into that group (they would replace the group's file and name).
    if (!esGrupoEdificioCompleto(value(C::conjuntoTarvo))) calculoCalificacion();
    calificarDesdeEdificioRehabilitado(estado);
  });
}

void C::calificarPaso0(EstadoComplemento& estado) {
  if (premium())
    exportarATarvo(estado.objDatosEdificioOriginal);
  else
    calificarNormal(estado);
}

void C::calificarTrasEliminar(EstadoComplemento& estado) {
  // The fresh step 0 rated the set as it now stands (a rating takes seconds on a large building);
  // only a set left without measures, which step 0 shows empty without rating it, is rated here.
  if (premium()) return;
  if (sinMedidas()) calificarNormal(estado);
  save(estado);
}

void renombrarConjunto(EstadoComplemento& estado, model::ConjuntoMedidaMejora& modelo, const std::string& nombre) {
  C* complemento = comoConjuntoComplemento(&modelo);
  if (!complemento) {
    modelo.set(model::ConjuntoMedidaMejora::nombre, Value(nombre));
    return;
  }
  C& conjunto = *complemento;
  std::optional<fs::path> propio;
  fs::path carpeta;
  if (estado.proyecto) {
    try {
      carpeta = crearCarpetaConjuntos(*estado.proyecto);
      propio = archivoPropio(conjunto, carpeta);
    } catch (const core::UserDataError&) {
      // A project without a file has no sets' folder, and so no file to take along.
    }
  }
  if (!propio) {
    conjunto.set(C::nombre, Value(nombre));
    return;
  }
  const Value antes = conjunto.value(C::nombre);
  conjunto.set(C::nombre, Value(nombre));
  const fs::path nueva = nombreLibre(nombre, carpeta, propio, archivosConservados(estado));
  if (nueva != *propio) {
    std::error_code error;
    fs::rename(*propio, nueva, error);
    if (error) {
      conjunto.set(C::nombre, antes);
      throw core::IoError(core::Mensaje(traducible("No se ha podido cambiar el nombre de «%s» a «%s»: %s"),
                                        {core::escapeInvalidUtf8(propio->string()),
                                         core::escapeInvalidUtf8(nueva.string()), core::mensajeMotivoSistema(error)}));
    }
  }
  conjunto.set(C::rutaEdificioRehabilitado, Value(nueva.string()));
  // The group it is bound to names the file where it is now; so does the group it was read with
  // when that file was the one moved.
  const auto aLaNueva = [&](const Value& grupo) {
    const core::ObjectPtr copia = grupo.object().clone();
    copia->set(g::kMejoras, Value(nueva.string()));
    return Value(copia);
  };
  const Value grupo = conjunto.value(C::conjuntoTarvo);
  if (esGrupoEdificioCompleto(grupo)) conjunto.set(C::conjuntoTarvo, aLaNueva(grupo));
  if (!conjunto.leido_) return;
  Value& leido = conjunto.leido_->grupo;
  if (esGrupoEdificioCompleto(leido) && leido.object().has(g::kMejoras)) {
    const std::optional<fs::path> suya = rutaDe(leido.object().get(g::kMejoras));
    std::error_code error;
    if (suya && suya->filename() == propio->filename() && fs::equivalent(suya->parent_path(), carpeta, error))
      leido = aLaNueva(leido);
  }
}

}  // namespace addon

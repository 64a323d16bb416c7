// The window program's options and its add-on session.
#include "programa/programa.hpp"

#include <exception>
#include <string>
#include <utility>

#include "addon/arranque_conjuntos.hpp"
#include "addon/contraste_rehabilitado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/grupos_tarvo.hpp"
#include "addon/traduccion.hpp"
#include "catalog/imagenes.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "model/proyecto/models.hpp"
#include "report/generador.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/aplicacion.hpp"
#include "tarvo/standin/directorios.hpp"

namespace programa {

namespace fs = std::filesystem;

std::variant<Opciones, std::string> leerOpciones(std::span<const std::string> argumentos, const fs::path& muestra) {
  Opciones o;
  std::optional<fs::path> archivo;
  bool sinCatalogo = false;
  std::optional<std::string> idioma;
  for (std::size_t i = 0; i < argumentos.size(); ++i) {
    const std::string& a = argumentos[i];
    if (a == "--idioma" && i + 1 >= argumentos.size())
      return std::string("falta el valor de la opción «--idioma»");
    else if (a == "--idioma" && idioma)
      return std::string("«--idioma» está repetida");
    else if (a == "--idioma" && argumentos[i + 1] != "es" && argumentos[i + 1] != "ca")
      return "idioma desconocido «" + core::escapeInvalidUtf8(argumentos[i + 1]) + "»: los idiomas son «es» y «ca»";
    else if (a == "--idioma")
      idioma = argumentos[++i];
    else if (a == "--sin-catalogo" && !sinCatalogo)
      sinCatalogo = true;
    else if (a == "--sin-catalogo")
      return "«--sin-catalogo» está repetida";
    else if (a.starts_with("-"))
      return "no se conoce la opción «" + a + "»";
    else if (archivo)
      return "sobra el archivo «" + core::escapeInvalidUtf8(a) + "»";
    else if (a.empty())
      return std::string("el nombre del archivo está vacío");
    else
      archivo = a;
  }
  o.archivo = archivo.value_or(muestra);
  o.entrada = sinCatalogo ? Entrada::SinCatalogo : Entrada::Complemento;
  o.idioma = idioma.value_or("es");
  return o;
}

const addon::fixeddata::DatosFijos& cargarComplemento(const fs::path& directorioTarvo) {
  const addon::fixeddata::DatosFijos& fijos = addon::fixeddata::cargar(
      {.Directorio = directorioTarvo, .DirectorioDoc = tarvo::standin::directorioDocumentos(), .modoDesarrollador = {}},
      addon::fixeddata::Ajustes::desdeEntorno());
  model::loadModels();
  addon::cargarTraduccion(fijos);
  return fijos;
}

core::Mensaje mensajeNoSeAbre(const fs::path& archivo, core::Mensaje causa) {
  return core::Mensaje(addon::traducible("No se ha podido abrir el complemento sobre el proyecto «%s»: %s"),
                       {core::escapeInvalidUtf8(archivo.string()), std::move(causa)});
}

namespace {

// After the line of a set left out for its stored entry.
constexpr std::string_view kSeConservaTalComoEsta = addon::traducible(
    "%s. El conjunto se conserva en el proyecto tal como está, pero no se puede calificar ni cambiar en el "
    "complemento.");

// A folder and a missing file are named as such: the copy's own error is the file system's, in its
// terms. A folder is told in the words the main program's project reader uses.
// Called while the failure is being handled.
core::Mensaje causa(const fs::path& archivo) {
  std::error_code ec;
  if (fs::is_directory(archivo, ec)) return core::mensajeMotivoSistema(std::make_error_code(std::errc::is_a_directory));
  if (!fs::is_regular_file(archivo, ec)) return core::Mensaje(addon::traducible("el archivo no existe"));
  return core::mensajeDelError(std::current_exception());
}

// The host names the files of the project it has open, the session's copy: in the user's words
// each is where the user keeps it, in the folder of the project opened.
std::string enCarpetaDelUsuario(std::string texto, const fs::path& copia, const fs::path& archivo) {
  const std::string deLaCopia = copia.parent_path().string() + "/";
  const std::string delUsuario = fs::absolute(archivo).parent_path().string() + "/";
  for (std::size_t en = texto.find(deLaCopia); en != std::string::npos;
       en = texto.find(deLaCopia, en + delUsuario.size()))
    texto.replace(en, deLaCopia.size(), delUsuario);
  return texto;
}

}  // namespace

SesionVentanas::SesionVentanas(const Opciones& opciones, const CatalogoIncluido& catalogo, fs::path soloLectura) try
    : opciones_(opciones),
      imagenesCatalogo_(catalogo.imagenes),
      soloLectura_(std::move(soloLectura)),
      sesion_(opciones.archivo, catalogo.script),
      instalado_(sesion_.estado()),
      sinCambios_(escrituraActual()),
      huellaDestino_(sesion_.huellaOriginal()) {
} catch (const std::exception&) {
  throw core::UserDataError(mensajeNoSeAbre(opciones.archivo, causa(opciones.archivo)));
}

std::optional<fs::path> SesionVentanas::destinoGuardado() const {
  if (guardado_) return guardado_;
  if (!soloLectura_.empty() && estaDentro(opciones_.archivo, soloLectura_)) return std::nullopt;
  return opciones_.archivo;
}

std::optional<fs::path> SesionVentanas::guardar(const ElegirArchivo& elegir, const ConfirmarReemplazo& confirmar) {
  std::optional<fs::path> destino = destinoGuardado();
  std::optional<core::HuellaContenido> esperada = huellaDestino_;
  if (!destino) {
    // A file chosen anew: the chooser asks before it is replaced.
    destino = elegir(opciones_.archivo.filename());
    esperada.reset();
  }
  if (!destino) return std::nullopt;
  try {
    for (;;) {
      const SesionComplemento::Guardado g = sesion_.guardar(*destino, soloLectura_, esperada);
      if (g.escrito) {
        huellaDestino_ = *g.huella;
        break;
      }
      if (!confirmar(*destino)) return std::nullopt;
      // What the user agreed to lose is what the file held when asked; none when it could not be read.
      esperada = g.huella;
    }
  } catch (...) {
    // The line the frame shows must not go on saying the project was saved.
    cambiosSinGuardar_ = modificado();
    throw;
  }
  cambiosSinGuardar_ = false;
  guardado_ = destino;
  sinCambios_ = escrituraActual();
  return destino;
}

std::optional<SesionComplemento::Escritura> SesionVentanas::escrituraActual() {
  // The copy as the destination: the same one every time, so only the project's changes tell two
  // apart, never where it was last saved.
  try {
    return sesion_.escritura(sesion_.copia());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool SesionVentanas::modificado() {
  if (!sinCambios_) return true;
  const std::optional<SesionComplemento::Escritura> ahora = escrituraActual();
  return !ahora || *ahora != *sinCambios_;
}

std::string SesionVentanas::titulo() const {
  return "Tarvo - " + core::escapeInvalidUtf8(guardado_.value_or(opciones_.archivo).filename().string());
}

std::string SesionVentanas::lineaProyecto() const { return mensajeLineaProyecto().texto(); }

core::Mensaje SesionVentanas::mensajeLineaProyecto() const {
  const auto nombre = [](const fs::path& p) { return core::escapeInvalidUtf8(p.string()); };
  if (cambiosSinGuardar_)
    if (const std::optional<fs::path> destino = destinoGuardado())
      return core::Mensaje(addon::traducible("Proyecto: «%s» (con cambios sin guardar)"),
                           {nombre(fs::absolute(*destino))});
  if (guardado_)
    return core::Mensaje(addon::traducible("Proyecto guardado en «%s»"), {nombre(fs::absolute(*guardado_))});
  if (!destinoGuardado())
    return core::Mensaje(addon::traducible("Proyecto: «%s» (sin guardar)"), {nombre(opciones_.archivo.filename())});
  return core::Mensaje(addon::traducible("Proyecto: «%s»"), {nombre(fs::absolute(opciones_.archivo))});
}

fs::path SesionVentanas::rutaInforme() const {
  const std::optional<fs::path> destino = destinoGuardado();
  const addon::fixeddata::DatosFijos& fijos = addon::fixeddata::datos();
  return report::rutaInforme(destino ? core::Value(destino->string()) : core::Value(), fijos.DirectorioDoc,
                             fijos.fabricanteVersionComplemento);
}

std::optional<std::string> SesionVentanas::arrancar() {
  if (opciones_.entrada == Entrada::SinCatalogo) return std::nullopt;
  addon::PreciosEnergiaArranque precios;
  try {
    precios = sesion_.arrancar(addon::fixeddata::datos().fabricante);
  } catch (const std::exception&) {
    throw core::UserDataError(mensajeNoSeAbre(opciones_.archivo, core::mensajeDelError(std::current_exception())));
  }
  // What the start-up put into the host's window is the project as opened, not the user's change.
  sinCambios_ = escrituraActual();
  if (!imagenesCatalogo_.empty())
    catalog::colocarImagenesIncluidas(imagenesCatalogo_, addon::fixeddata::datos().DirectorioImagenesDoc);
  std::string aviso = precios.estanPreciosEnergia ? std::string() : precios.mensajeAvisoPreciosEnergia;
  // The sets whose files the host could not find are named: the rest of the project opens.
  // They are named in the user's folder, never the session's copy's.
  for (const core::Mensaje& linea : addon::avisosConjuntosSinCalificar(
           sesion_.ventana().get(tarvo::MemberId::ListadoConjuntosMMUsuario), fs::absolute(opciones_.archivo).string(),
           sesion_.estado().gruposQueTarvoNoCalifica))
    aviso += (aviso.empty() ? "" : "\n\n") + addon::traducir(linea);
  // So are those whose stored entry is damaged: they are kept, but not in the add-on's list.
  for (const core::Mensaje& linea : sesion_.estado().conjuntosRechazados)
    aviso += (aviso.empty() ? "" : "\n\n") +
             enCarpetaDelUsuario(addon::traducir(core::Mensaje(kSeConservaTalComoEsta, {linea})), sesion_.copia(),
                                 opciones_.archivo);
  // So are those whose renovated building is not the project with their measures: they are rated
  // again on the project.
  for (const addon::ConjuntoRehecho& c : sesion_.estado().conjuntosRehechos)
    aviso +=
        (aviso.empty() ? "" : "\n\n") + addon::traducir(addon::avisoNoCoincideConElProyecto(c.nombre, c.diferencias));
  for (const std::string& nombre : sesion_.estado().entradasSinConjunto)
    aviso += (aviso.empty() ? "" : "\n\n") + addon::traducir(addon::avisoEntradaSinConjunto(nombre)) + ".";
  if (aviso.empty()) return std::nullopt;
  return aviso;
}

}  // namespace programa

// The catalogue download from the catalogue server.
#include "catalog/descarga.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "addon/traduccion.hpp"
#include "catalog/cambio.hpp"
#include "catalog/carga.hpp"
#include "catalog/causa_fallo.hpp"
#include "catalog/cita.hpp"
#include "catalog/lector.hpp"
#include "catalog/registro.hpp"
#include "catalog/respuesta.hpp"
#include "core/errors.hpp"
#include "tarvo/host.hpp"

namespace catalog {

const std::array<PasoDescarga, 23> kPasosDescarga{{
    {3, "descargaDatosProveedor", "Norvane_Proveedor"},
    {7, "descargaVersionActual_v2_1", "Norvane_VersionActual", "Norvane_Proveedor", "proveedor"},
    {11, "descargaPreciosEnergia", "Norvane_PreciosEnergia", "Norvane_Proveedor", "proveedor"},
    {15, "descargaTiposSolucion", "Norvane_TipoSolucion", "Norvane_Proveedor", "proveedor"},
    {19, "descargaSolucionesAislamiento", "Norvane_SolucionAislamiento", "Norvane_Proveedor", "proveedor",
     "Norvane_TipoSolucion", "tipo"},
    {23, "descargaSolucionesHueco", "Norvane_SolucionHueco", "Norvane_Proveedor", "proveedor", "Norvane_TipoSolucion",
     "tipo"},
    {26, "descargaMaterialesAislamiento", "Norvane_MaterialAislamiento", "Norvane_Proveedor", "proveedor"},
    {30, "descargaMaterialesPlacas", "Norvane_MaterialPlaca", "Norvane_Proveedor", "proveedor"},
    {34, "descargaMaterialesAcabados", "Norvane_MaterialAcabado", "Norvane_Proveedor", "proveedor"},
    {38, "descargaEspesores", "Norvane_EspesorMaterial", "Norvane_MaterialAislamiento", "material"},
    {42, "descargaVentajasSoluciones", "Norvane_VentajaSolucion", "Norvane_SolucionAislamiento", "solucion"},
    {46, "descargaPuentesTermicosSoluciones", "Norvane_PuenteTermico", "Norvane_SolucionAislamiento", "solucion"},
    {50, "descargaPrecios", "Norvane_Precio", "Norvane_Proveedor", "proveedor"},
    {53, "descargaRelacionMaterialesEnvolvente", "Norvane_RelacionMaterialesEnvolvente", {}, {}, {}, {}, "precio"},
    {57, "descargaVidrios", "Norvane_Vidrio", "Norvane_Proveedor", "proveedor"},
    {61, "descargaMarcos", "Norvane_Marco", "Norvane_Proveedor", "proveedor"},
    {65, "descargaCalidadHueco", "Norvane_CalidadHueco", "Norvane_Proveedor", "proveedor"},
    {69, "descargaPrecioSolucionHuecos", "Norvane_Relacion_PrecioVidrioMarco", "Norvane_Vidrio", "vidrio"},
    {73, "descargaRelacionVidrioCaracteristicasSeleccionResidencial",
     "Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial", {}, {}, {}, {}, "vidrio"},
    {76, "descargaRelacionVidrioCaracteristicasSeleccionTerciario",
     "Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario", {}, {}, {}, {}, "vidrio"},
    {80, "descargaIconos", "Norvane_Icono", "Norvane_Proveedor", "proveedor"},
    {84, "descargaRelacionIconoMaterial", "Norvane_Relacion_IconoMaterial", "Norvane_MaterialAislamiento", "material",
     "Norvane_Icono", "icono"},
    {88, "descargaRelacionIconoVidrio", "Norvane_Relacion_IconoVidrio", "Norvane_Vidrio", "vidrio", "Norvane_Icono",
     "icono"},
}};

CargaTabla cargaDePaso(const PasoDescarga& paso) {
  CargaTabla carga{.nombreTabla = std::string(paso.tabla)};
  if (!paso.tablaRelacion.empty()) {
    carga.nombreTablaRelacion = std::string(paso.tablaRelacion);
    carga.nombreCampoRelacion = std::string(paso.campoRelacion);
  }
  if (!paso.tablaRelacion2.empty()) {
    carga.nombreTablaRelacion2 = std::string(paso.tablaRelacion2);
    carga.nombreCampoRelacion2 = std::string(paso.campoRelacion2);
  }
  if (!paso.campoBuscado.empty()) carga.camposBuscados.emplace_back(paso.campoBuscado);
  return carga;
}

namespace {

// The body of GET "<server>/<funcionURL>/<nombreProveedor>".
std::string cuerpoDelServidor(const std::string& server, std::string_view funcionURL, std::string_view nombreProveedor,
                              const http::Opciones& opciones) {
  const std::string direccion = server + "/" + std::string(funcionURL) + "/" + std::string(nombreProveedor);
  if (!direccion.starts_with("https://") && !direccion.starts_with("http://")) {
    throw core::InternalError("La dirección del servidor del catálogo no es http ni https: " + direccion);
  }
  return http::get(direccion, opciones);
}

}  // namespace

std::string contrasenaArchivoDesdeEntorno() {
  const char* valor = std::getenv("NV_CONTRASENA_ARCHIVO_CATALOGO");
  return valor != nullptr && *valor != '\0' ? std::string(valor) : std::string(kContrasenaArchivo);
}

EntornoDescarga entornoDelComplemento(const addon::fixeddata::DatosFijos& fijos, const BaseCatalogo& base,
                                      Avisos& avisos) {
  return EntornoDescarga{.base = base,
                         .avisos = avisos,
                         .traducir = [](std::string_view texto) { return addon::traducir(texto); },
                         .server = fijos.server,
                         .serverImagenes = fijos.serverImagenes,
                         .fabricante = fijos.fabricante,
                         .textoFabricante = fijos.textoFabricante,
                         .fabricanteVersionComplemento = fijos.fabricanteVersionComplemento,
                         .idioma = tarvo::host().idioma(),
                         .contrasenaArchivo = contrasenaArchivoDesdeEntorno()};
}

EntornoDescarga conAvisos(const EntornoDescarga& e, Avisos& avisos) {
  return EntornoDescarga{.base = e.base,
                         .avisos = avisos,
                         .traducir = e.traducir,
                         .server = e.server,
                         .serverImagenes = e.serverImagenes,
                         .fabricante = e.fabricante,
                         .textoFabricante = e.textoFabricante,
                         .fabricanteVersionComplemento = e.fabricanteVersionComplemento,
                         .opciones = e.opciones,
                         .idioma = e.idioma,
                         .plazoActualizacion = e.plazoActualizacion,
                         .tamanoMaximoImagenes = e.tamanoMaximoImagenes,
                         .contrasenaArchivo = e.contrasenaArchivo,
                         .tamanoMaximoArchivo = e.tamanoMaximoArchivo,
                         .causa = e.causa};
}

void avisarEsquema(const std::string& direccion) {
  if (direccion.starts_with("https://")) return;
  if (direccion.starts_with("http://")) {
    registro().warn("Las peticiones a {} van sin cifrar (http), como dice el ajuste del servidor", direccion);
    return;
  }
  throw core::InternalError("La dirección del servidor no es http ni https: " + direccion);
}

core::Json descargaDatosDelServidor(const std::string& server, std::string_view funcionURL,
                                    std::string_view nombreProveedor, const http::Opciones& opciones) {
  const std::string cuerpo = cuerpoDelServidor(server, funcionURL, nombreProveedor, opciones);
  core::Json respuesta = core::parseJsonDeFuera(cuerpo);
  if (respuesta.is_discarded()) return core::Json::array();
  return respuesta;
}

std::optional<std::string> descargaTablas(const EntornoDescarga& e, const std::filesystem::path& destino,
                                          const std::function<void()>& alTenerlas) {
  std::unique_ptr<Progreso> barraEstado = e.avisos.ProgressDialog(
      e.traducir("Descargando..."),
      e.traducir(
          rellenaFabricante(addon::traducible("Descargando la base de datos de productos {0}.\nPor favor, espere..."),
                            e.textoFabricante)));
  const auto terminar = [&](std::string_view resultado, const std::exception& causa) {
    barraEstado->Interrumpido();
    barraEstado->Update(100);
    barraEstado->Destroy();
    registro().warn("Exception: {}", causa.what());
    if (e.causa) e.causa->anota(std::current_exception());
    return std::optional<std::string>(std::string(resultado));
  };
  try {
    avisarEsquema(e.server);
    {
      // One connection for the 23 tables, closed before the loader reads them.
      CargaProvisional carga(destino, e.base.ruta());
      // The tables are fetched and read one after another on a thread of their own while this one
      // stages them. A table's request goes out once the table before it has passed the checks its
      // staging makes before SQLite sees it (or, failing them, is staged), and once the table two
      // before it is staged: a table those checks refuse is the last one asked for, and after one
      // SQLite itself refuses the next two may have been asked for, their answers dropped. The
      // dialog stays with this thread, told meanwhile that the work goes on; the requests on the
      // other thread are only asked whether to stop.
      const std::size_t n = kPasosDescarga.size();
      std::atomic<bool> parar = false;
      http::Opciones deFondo = e.opciones;
      deFondo.enEspera = [&parar] {
        if (parar) throw core::NetworkError("La descarga del catálogo se ha detenido");
      };
      std::vector<std::promise<FilasTabla>> leidas(n);
      std::vector<std::future<FilasTabla>> porRecibir;
      for (std::promise<FilasTabla>& l : leidas) porRecibir.push_back(l.get_future());
      std::mutex cerrojo;
      std::condition_variable aviso;
      std::size_t cargadas = 0;  // how many tables are staged, under `cerrojo`
      const std::future<void> lectura = std::async(std::launch::async, [&] {
        // One table is read at a time: each takes the parser's room the one before left.
        MemoriaRespuestas memoria;
        bool pasaAnterior = true;
        for (std::size_t j = 0; j < n; ++j) {
          {
            std::unique_lock<std::mutex> l(cerrojo);
            aviso.wait(l, [&] { return parar || (pasaAnterior ? j < 2 || cargadas + 2 >= j : cargadas >= j); });
          }
          if (parar) return;
          const PasoDescarga& paso = kPasosDescarga[j];
          try {
            // Read as it is parsed: a JSON tree of a large table costs more than the table itself.
            const std::string cuerpo = cuerpoDelServidor(e.server, paso.funcionURL, e.fabricante, deFondo);
            // The room the body keeps after its end lets the reader parse it where it is.
            FilasTabla filas =
                leerRespuesta(cuerpo, paso.funcionURL, paso.tabla, cuerpo.capacity() - cuerpo.size(), &memoria);
            pasaAnterior = carga.pasaComprobaciones(cargaDePaso(paso), filas);
            leidas[j].set_value(std::move(filas));
          } catch (...) {
            leidas[j].set_exception(std::current_exception());
            return;
          }
        }
      });
      // Whatever ends the loop, a request still under way is stopped and waited for.
      const struct Fin {
        std::atomic<bool>& parar;
        std::mutex& cerrojo;
        std::condition_variable& aviso;
        const std::future<void>& lectura;
        ~Fin() {
          {
            const std::lock_guard<std::mutex> l(cerrojo);
            parar = true;
          }
          aviso.notify_all();
          lectura.wait();
        }
      } fin{parar, cerrojo, aviso, lectura};
      for (std::size_t i = 0; i < n; ++i) {
        const PasoDescarga& paso = kPasosDescarga[i];
        barraEstado->Update(paso.progreso);
        while (porRecibir[i].wait_for(http::kIntervaloEspera) != std::future_status::ready) barraEstado->Espera();
        carga.cargar(cargaDePaso(paso), porRecibir[i].get());
        {
          const std::lock_guard<std::mutex> l(cerrojo);
          ++cargadas;
        }
        aviso.notify_all();
      }
    }
    // On its way to the disk while it is read.
    empiezaAGuardar(destino);
    if (alTenerlas) alTenerlas();
    // Read as the add-on reads its catalogue at start-up: one it could not load never replaces it.
    // A refusal names the catalogue it leaves in place, the staged file being gone by then.
    compruebaCatalogo(destino, e.idioma, e.fabricante, e.base.ruta());
    barraEstado->Update(92);
  } catch (const core::NetworkError& causa) {
    return terminar(kErrorUrl, causa);
  } catch (const std::exception& causa) {
    return terminar(kErrorBD, causa);
  }
  barraEstado->Update(100);
  barraEstado->Destroy();
  return std::nullopt;
}

std::optional<std::string> actualizaBaseDeDatosTarvo(const EntornoDescarga& e) {
  try {
    const ArchivoProvisional provisional(e.base.ruta());
    if (std::optional<std::string> fallo = descargaTablas(e, provisional.ruta())) return fallo;
    reemplazarTablas(e.base.ruta(), provisional.ruta());
  } catch (const std::exception& causa) {
    registro().warn("Exception: {}", causa.what());
    return std::string(kErrorBD);
  }
  return std::nullopt;
}

}  // namespace catalog

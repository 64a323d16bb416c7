// The add-on's fixed data: maker and add-on names, server addresses, the report's legal fragment,
// the font family and the add-on's folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace addon::fixeddata {

// What the host gives the add-on when it loads: its program and documents folders (its folder
// service) and its developer-mode flag, which it may leave unset.
struct EntornoTarvo {
  std::filesystem::path Directorio;
  std::filesystem::path DirectorioDoc;
  std::optional<bool> modoDesarrollador;
};

// Deployment settings: where the developer's application host and the maker's web site are.
// They are settings rather than constants so that a test or staging deployment can point
// elsewhere; the schemes and paths built on them are fixed.
struct Ajustes {
  // The application host's name, bare: no scheme, no path (a port is allowed).
  std::string hostAplicaciones = "apps.norvane.example";
  // The maker's public web site's host name, bare.
  std::string hostWeb = "www.norvane.example";
  // The scheme of the application host's addresses: "https", or "http" only when a setting names
  // it (the catalogue commands then log that their requests go unencrypted).
  std::string esquemaAplicaciones = "https";

  // The defaults overridden by NV_HOST_APLICACIONES, NV_HOST_WEB and NV_ESQUEMA_APLICACIONES when
  // those are set and not empty. Throws core::UserDataError naming the variable when a value is not
  // a bare host name, or the scheme neither "http" nor "https".
  static Ajustes desdeEntorno();
};

struct DatosFijos {
  std::string textoFabricante;                  // the maker's display name, fills {0} of messages
  std::string fabricante;                       // the maker word used as a key
  std::string fabricanteVersionComplemento;     // the maker word of the version check and report name
  std::string nombreComplemento;                // the add-on's display name
  std::string url_Web_SinBD;                    // "https://" web host "/"
  std::string url_Web2_SinBD;                   // the same address
  std::string variableLegalPDF;                 // three lines, joined by line feeds
  std::string server;                           // scheme "://" application host "/libreriasNorvane"
  std::string serverImagenes;                   // scheme "://" application host "/"
  std::string serverCMV;                        // the application host alone
  std::string nombreCarpeta;                    // the add-on's folder inside the plug-in folder
  std::string tipoLetra;                        // the font family the add-on asks for
  bool modoDesarrollador = true;                // the host's flag; true when the host gave none
  std::string nombreCarpetaPlugins;             // "Plugins" released, "Plugins_Norvane_Productos" otherwise
  std::filesystem::path Directorio;             // the host's program folder
  std::filesystem::path DirectorioImagenes;     // the add-on's own pictures
  std::filesystem::path DirectorioDoc;          // the host's documents folder
  std::filesystem::path DirectorioImagenesDoc;  // the downloaded product pictures
};

// The fixed data for one host and one set of settings. Creates and tests no folder.
DatosFijos construir(const EntornoTarvo& entorno, const Ajustes& ajustes = {});

// The add-on's fixed data, set once when the add-on starts (`cargar`) and unchanged afterwards.
// `cargar` a second time throws core::InternalError, as does `datos` before the first.
const DatosFijos& cargar(const EntornoTarvo& entorno, const Ajustes& ajustes = {});
const DatosFijos& datos();

}  // namespace addon::fixeddata

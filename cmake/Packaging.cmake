# The names the desktop knows the program and its files by (packaging/).
set(ZD_APP_ID org.zandoria.Zandoria)
set(ZD_APP_ICON ${ZD_APP_ID})
set(ZD_LABEL_TYPE application/x-zandoria-label)
string(REPLACE "/" "-" ZD_LABEL_ICON ${ZD_LABEL_TYPE})
set(ZD_SHARE_NAME zandoria)

# The Debian package (cpack -G DEB): what cmake --install puts in /usr. Its
# dependencies are the shared libraries the commands load, as Debian's own
# tools find them, and what F1 needs to show the help: xdg-open, and a web
# browser when the desktop has none.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandoria)
set(CPACK_PACKAGE_VENDOR "Zandoria")
set(CPACK_PACKAGE_CONTACT "Zandoria developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design and print labels for CDs, DVDs and their cases")
set(CPACK_PACKAGE_DESCRIPTION
    "Zandoria designs labels for optical discs and their cases: disc labels,
mini CD and business-card CD labels, jewel case and DVD case inserts and
spines. Place a background, pictures and texts on the label and print it on
pre-cut A4 or Letter label sheets, with a calibration offset for the printer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "netsurf-gtk | gnome-www-browser")
include(CPack)

"""The embedded pictures: one row per catalogued picture.

Each row says which resource set holds the picture, its catalogue group, its
resource name, its path below the data folder, its format and size, whether it
carries a transparent colour, and which drawing makes it (the art key). The
catalogues in resources/ must agree with this table; check_resources.py
holds them to it at build time.
"""

from collections import namedtuple

Picture = namedtuple("Picture", "set group name path fmt width height transparent art")

SETS = [
    # (set name, catalogue file, registration function)
    ("resources", "Resources.xrc", "InitResources"),
    ("labeltemplates", "LabelTemplates.xrc", "InitLabelTemplates"),
    ("galleries", "Galleries.xrc", "InitGalleries"),
    ("cdgalleriesdata", "CDGalleriesData.xrc", "InitCDGalleriesData"),
    ("dvdcasegalleriesdata", "DVDCaseGalleriesData.xrc", "InitDVDCaseGalleriesData"),
    ("pagelayout", "PageLayout.xrc", "InitPageLayout"),
]

# Button faces: (group, key, faces, stem, width, height). Faces in catalogue
# order; "BTN" is the latched face (file: the plain stem), "UP" the normal face
# (stem + "_up"), "DOWN" the hover face (stem + "_down").
BUTTONS = [
    ("Edit Toolbar Buttons", "LBL", "UP DOWN", "labels", 147, 42),
    ("Edit Toolbar Buttons", "EDT", "UP DOWN", "edit", 116, 42),
    ("Edit Toolbar Buttons", "PRNT", "UP DOWN", "print", 136, 42),
    ("Edit Toolbar Buttons", "BG", "BTN UP DOWN", "backgrounds", 124, 21),
    ("Edit Toolbar Buttons", "IMG", "BTN UP DOWN", "image", 77, 21),
    ("Edit Toolbar Buttons", "TXT", "BTN UP DOWN", "text", 68, 21),
    ("Edit Toolbar Buttons", "CURSOR", "UP DOWN", "cursor", 21, 21),
    ("Edit Toolbar Buttons", "DELETE", "UP DOWN", "del", 21, 21),
    ("Edit Toolbar Buttons", "CUT", "UP DOWN", "cortar", 21, 21),
    ("Edit Toolbar Buttons", "COPY", "UP DOWN", "copiar", 21, 21),
    ("Edit Toolbar Buttons", "PASTE", "UP DOWN", "pegar", 21, 21),
    ("Edit Toolbar Buttons", "FWD", "UP DOWN", "adelante", 21, 21),
    ("Edit Toolbar Buttons", "BWD", "UP DOWN", "atras", 21, 21),
    ("Edit Toolbar Buttons", "TOP", "UP DOWN", "frente", 21, 21),
    ("Edit Toolbar Buttons", "BOTTOM", "UP DOWN", "fondo", 21, 21),
    ("Edit Toolbar Buttons", "VFLIP", "UP DOWN", "flipvertical", 21, 21),
    ("Edit Toolbar Buttons", "HFLIP", "UP DOWN", "fliphorizontal", 21, 21),
    ("Edit Toolbar Buttons", "LTURN", "UP DOWN", "giroizq", 21, 21),
    ("Edit Toolbar Buttons", "RTURN", "UP DOWN", "giroder", 21, 21),
    ("Edit Toolbar Buttons", "ZOOM", "UP DOWN", "lupa", 21, 21),
    ("Top Toolbar Buttons", "GALLERY", "BTN", "gallery", 70, 36),
    ("Top Toolbar Buttons", "FILE", "UP DOWN", "file", 70, 36),
    ("Top Toolbar Buttons", "LISTVW", "BTN UP DOWN", "vistalista", 25, 36),
    ("Top Toolbar Buttons", "MOSAICVW", "BTN UP DOWN", "vistamosaico", 25, 36),
    ("Bottom Toolbar Buttons", "FMT", "UP DOWN", "format", 69, 23),
    ("Bottom Toolbar Buttons", "LALGN", "BTN UP DOWN", "alizquierda", 23, 23),
    ("Bottom Toolbar Buttons", "CALGN", "BTN UP DOWN", "alicentrado", 23, 23),
    ("Bottom Toolbar Buttons", "RALGN", "BTN UP DOWN", "aliderecha", 23, 23),
    ("Bottom Toolbar Buttons", "HTXT", "BTN UP DOWN", "dishorizontal", 23, 23),
    ("Bottom Toolbar Buttons", "VTXT1", "BTN UP DOWN", "disvertical", 23, 23),
    ("Bottom Toolbar Buttons", "VTXT2", "BTN UP DOWN", "disverticalbajo", 23, 23),
    ("Bottom Toolbar Buttons", "ALPHA", "UP DOWN", "alpha", 23, 23),
    ("Print Buttons", "PRINT", "UP DOWN", "bot_print", 64, 21),
    ("Print Buttons", "PRINTTEST", "UP DOWN", "printtest", 101, 21),
    ("Print Buttons", "PREVIEW", "UP DOWN", "bot_preview", 84, 21),
    ("Print Buttons", "CAL", "BTN", "text_calibration", 98, 37),
    ("Print Buttons", "UCAL", "UP DOWN", "calibracion_arb", 25, 25),
    ("Print Buttons", "LCAL", "UP DOWN", "calibracion_izq", 25, 25),
    ("Print Buttons", "RCAL", "UP DOWN", "calibracion_der", 25, 25),
    ("Print Buttons", "DCAL", "UP DOWN", "calibracion_abj", 25, 25),
    ("Print Buttons", "CCAL", "UP DOWN", "calibracion_cen", 25, 25),
    ("Print Buttons", "CHECKED", "BTN", "check_down2", 20, 20),
    ("Print Buttons", "UNCHECKED", "BTN", "check_up", 20, 20),
    ("Label Template Selection Dialog", "OK", "UP DOWN", "ok", 80, 20),
    ("Label Template Selection Dialog", "CANCEL", "UP DOWN", "cancel", 80, 20),
    ("Label Template Buttons", "CDLBL", "UP DOWN", "CDDVD", 116, 114),
    ("Label Template Buttons", "DVDCASELBL", "UP DOWN", "DVDCase", 116, 114),
    ("Label Template Buttons", "MINICDLBL", "UP DOWN", "MiniCD", 116, 114),
    ("Label Template Buttons", "BCCDLBL", "UP DOWN", "BCCD", 116, 114),
    ("Label Template Buttons", "CDSIDELBL", "UP DOWN", "Complements", 116, 114),
    ("Label Template Buttons", "CDCASELBL", "UP DOWN", "CDCase", 116, 114),
]

# Faces without a key body: a glyph and a caption on a transparent ground.
CAPTION_KEYS = ("GALLERY", "CAL")

# Keys whose glyphs sit side by side in the edit bar and do alike things, so
# that a user tells them apart by the glyph alone: each group is compared pair
# by pair (normal faces).
GLYPH_GROUPS = [
    ("CUT", "COPY", "PASTE"),
    ("TOP", "BOTTOM", "FWD", "BWD"),
]

# What each key's normal face is shown on, where that is not the frame's own
# colour: a key must stand out from it by its body, not by its border alone.
KEY_BACKDROPS = {
    "FILE": "IDR_TOPTB", "LISTVW": "IDR_TOPTB", "MOSAICVW": "IDR_TOPTB",
    "FMT": "IDR_BOTTOMTB", "LALGN": "IDR_BOTTOMTB", "CALGN": "IDR_BOTTOMTB",
    "RALGN": "IDR_BOTTOMTB", "HTXT": "IDR_BOTTOMTB", "VTXT1": "IDR_BOTTOMTB",
    "VTXT2": "IDR_BOTTOMTB", "ALPHA": "IDR_BOTTOMTB",
}

FACE_SUFFIX = {"BTN": "BTN", "UP": "BTNUP", "DOWN": "BTNDOWN"}
FACE_FILE = {"BTN": "", "UP": "_up", "DOWN": "_down"}

# Label types: (type number, type key, short key, folder, display name,
# mask/region sizes per template, mask colours). Four-colour masks carry a
# transparent colour.
LABEL_TYPES = [
    (1, "CDLBL", "CD", "CDDVD", "CD/DVD", [(710, 710), (710, 710)], 2),
    (2, "MINICDLBL", "MINICD", "MiniCD", "Mini CD", [(465, 465), (474, 474)], 2),
    (3, "BCCDLBL", "BCCD", "BCCD", "Business Card CD", [(463, 364), (506, 356)], 2),
    (4, "CDCASELBL", "CDCASE", "CDCase", "CD Jewel Case", [(727, 723), (899, 710)], 4),
    (5, "DVDCASELBL", "DVDCASE", "DVDCase", "DVD Case", [(756, 500)], 2),
    (6, "CDSIDELBL", "CDSIDE", "CDSide", "Spines and Complements",
     [(112, 400), (368, 604), (307, 425), (49, 717)], 4),
]

# Page-layout pictures: per type, per template, the file numbers of its layouts.
PAGE_LAYOUT_FILES = {
    1: [[1], [2, 3, 4]],
    2: [[1], [2]],
    3: [[1], [2]],
    4: [[1, 3], [2, 4]],
    5: [[1]],
    6: [[1, 2], [3], [4], [5]],
}


def _resources():
    rows = []

    def add(group, name, path, fmt, w, h, transparent, art):
        rows.append(Picture("resources", group, name, path, fmt, w, h, transparent, art))

    add("Application Logo", "IDR_LOGOIMG", "Logo/logo.gif", "GIF", 207, 58, False, "logo")
    add("Splash Window Image", "IDR_SPLASHIMG", "Backgrounds/pantalla.png", "PNG", 350, 250,
        False, "splash")
    std = "Application Standard Face Elements"
    for mode, key in (("labels", "LABELS"), ("edit", "EDIT"), ("print", "PRINT")):
        add(std, "IDR_%sUP" % key, "Backgrounds/%s_up.gif" % mode, "GIF", 800, 120, True,
            "header:" + mode)
        add(std, "IDR_%sDOWN" % key, "Backgrounds/%s_down.jpg" % mode, "JPEG", 800, 435, False,
            "page:" + mode)
    edit = "Edit Window Face Elements"
    add(edit, "IDR_TOPTB", "Backgrounds/marco.gif", "GIF", 281, 48, False, "bar:top")
    add(edit, "IDR_STATUSBAR", "Backgrounds/degradado_claro.gif", "GIF", 250, 100, False,
        "status")
    add(edit, "IDR_LBLEDITWINDOW", "Backgrounds/fondo_oscuro.gif", "GIF", 510, 372, False,
        "canvas")
    add(edit, "IDR_BOTTOMTB", "Backgrounds/barra_propiedades.gif", "GIF", 510, 34, False,
        "bar:bottom")
    prn = "Print Window Face Elements"
    add(prn, "IDR_PRNTVWWINDOW", "Backgrounds/fondo_print.gif", "GIF", 574, 406, False,
        "printview")
    add(prn, "IDR_CALPANEL", "Backgrounds/marco_calibracion.gif", "GIF", 217, 108, False,
        "calpanel")
    add(prn, "IDR_PAGPANEL", "Backgrounds/degradado_oscuro.gif", "GIF", 250, 100, False,
        "pagpanel")
    add("Label Template Selection Dialog", "IDR_TMPLTDLG", "Backgrounds/menu_plantillas.jpg",
        "JPEG", 644, 535, False, "dialog")
    for group, key, faces, stem, w, h in BUTTONS:
        for face in faces.split():
            add(group, "IDR_%s%s" % (key, FACE_SUFFIX[face]),
                "GIF Buttons/%s%s.gif" % (stem, FACE_FILE[face]), "GIF", w, h, True,
                "face:%s:%s" % (key, face))
    return rows


def _labeltemplates():
    rows = []
    for t, key, short, folder, title, sizes, colours in LABEL_TYPES:
        for n in range(1, len(sizes) + 1):
            rows.append(Picture("labeltemplates", "Label Template Previews|" + title,
                                "IDR_%sTMPLTIMG%02d" % (short, n),
                                "Labels/Previews/%sPreview%d.gif" % (folder, n), "GIF", 300, 300,
                                True, "preview:%d:%d" % (t, n)))
    for t, key, short, folder, title, sizes, colours in LABEL_TYPES:
        for n, (w, h) in enumerate(sizes, 1):
            group = "Label Template Masks|" + title
            rows.append(Picture("labeltemplates", group, "IDR_%sMSK%02d" % (key, n),
                                "Labels/%s/mascara%d.gif" % (folder, n), "GIF", w, h,
                                colours == 4, "mask:%d:%d" % (t, n)))
            rows.append(Picture("labeltemplates", group, "IDR_%sRGN%02d" % (key, n),
                                "Labels/%s/region%d.gif" % (folder, n), "GIF", w, h, False,
                                "region:%d:%d" % (t, n)))
    return rows


def _galleries():
    g = "galleries"
    return [
        Picture(g, "Generic Images Gallery", "IDR_GENIMG01", "Galleries/img01_up.gif", "GIF",
                48, 48, False, "generic:1"),
        Picture(g, "Generic Images Gallery", "IDR_GENIMG02", "Galleries/img02_up.gif", "GIF",
                48, 48, False, "generic:2"),
        Picture(g, "CD Images Gallery|Architecture Category (4 images)", "IDR_SML_CD_ARC_IMG01",
                "Galleries/FondosCD/Architecture/SCDArchitecture1.gif", "GIF", 48, 48, False,
                "thumb:cd"),
        Picture(g, "DVD Case Images Gallery|Architecture Category (20 images)",
                "IDR_SML_DVDCASE_ARC_IMG01",
                "Galleries/FondosDVD/Architecture/SDVDCaseArchitecture1.gif", "GIF", 48, 32,
                False, "thumb:dvd"),
    ]


def _gallerydata():
    return [
        Picture("cdgalleriesdata", "CD Images Gallery|Architecture Category",
                "IDR_LRG_CD_ARC_IMG01",
                "Galleries/FondosCD/Architecture/Large/LCDArchitecture1.jpg", "JPEG", 709, 709,
                False, "scene:cd"),
        Picture("dvdcasegalleriesdata", "DVD Case Images Gallery|Architecture Category",
                "IDR_LRG_DVDCASE_ARC_IMG01",
                "Galleries/FondosDVD/Architecture/Large/LDVDCaseArchitecture1.jpg", "JPEG",
                1594, 1063, False, "scene:dvd"),
    ]


def _pagelayout():
    rows = []
    titles = {t: title for t, _, _, _, title, _, _ in LABEL_TYPES}
    folders = {t: folder for t, _, _, folder, _, _, _ in LABEL_TYPES}
    shorts = {t: short for t, _, short, _, _, _, _ in LABEL_TYPES}
    for t in sorted(PAGE_LAYOUT_FILES):
        for n, files in enumerate(PAGE_LAYOUT_FILES[t], 1):
            for j, f in enumerate(files, 1):
                rows.append(Picture("pagelayout",
                                    "Labels Page Layout Resources Gallery|%s|Template %d" %
                                    (titles[t], n),
                                    "IDR_%s_TMP%d_PAGIMG%02d" % (shorts[t], n, j),
                                    "PageLayout/%s/Pagelayout%d.gif" % (folders[t], f), "GIF",
                                    150, 150, True, "pagelayout:%d:%d:%d" % (t, n, j)))
    return rows


PICTURES = _resources() + _labeltemplates() + _galleries() + _gallerydata() + _pagelayout()

# Twins for HiDPI screens: the pictures a window shows at their own size (and
# the small skins stretched about as far), drawn at twice their pixels. They
# form a set of their own, registered only when a screen asks for them, so
# the six sets and their catalogues stay as they are. The full gallery
# pictures, the page backgrounds and the shapes have none: the first two are
# scaled anyway, and the label's shape is used at its own pixels.
SHARP_SET = ("sharp", "Sharp.xrc", "InitSharpPictures")
TWIN_SUFFIX = "_2X"
TWIN_ARTS = ("logo", "header", "bar", "calpanel", "dialog", "face", "preview", "pagelayout",
             "thumb", "generic")


def _twins():
    rows = []
    for p in PICTURES:
        if p.art.partition(":")[0] not in TWIN_ARTS:
            continue
        stem, dot, ext = p.path.rpartition(".")
        rows.append(p._replace(set=SHARP_SET[0], name=p.name + TWIN_SUFFIX,
                               path="%s_2x.%s" % (stem, ext), width=p.width * 2,
                               height=p.height * 2))
    return rows


TWINS = _twins()

# The application icon, embedded into the program apart from the resource sets.
ICON_SIZES = (16, 32, 48)
# The desktop's icon theme (hicolor) sizes of the installed program's icons.
DESKTOP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

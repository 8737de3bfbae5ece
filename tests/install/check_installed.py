#!/usr/bin/python3
"""The program as a desktop installs it, checked with the desktop's own tools.

    check_installed.py folder --prefix DIR --embedded-icons DIR --help-file FILE
        checks what `cmake --install --prefix DIR` put there
    check_installed.py package --cpack-config FILE --work DIR --embedded-icons DIR
                               --help-file FILE
        makes the Debian package, checks its files and dependencies, then
        unpacks it and checks what it installs as above
"""

import argparse
import configparser
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image, ImageChops, ImageStat

# The icon theme's sizes the program's icons come in.
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The sizes of the icon the program embeds for its own windows.
EMBEDDED_SIZES = (16, 32, 48)
LABEL_TYPE = "application/x-zandoria-label"

args = None


def run(cmd, env=None, text=True, **kw):
    return subprocess.run(cmd, env=env, capture_output=True, text=text, **kw)


def desktop_entry(path):
    parser = configparser.RawConfigParser(interpolation=None, delimiters=("=",))
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return dict(parser["Desktop Entry"])


def label_bytes(magic, rest=b"\x01\x00\x00\x00"):
    """The head of a label file: the format's name as a counted string."""
    return len(magic).to_bytes(4, "little") + magic + rest


class Installation(unittest.TestCase):
    """What an installation under `prefix` holds; its files name `named` as
    their prefix (the same for a plain installation, /usr for the package's
    files unpacked elsewhere)."""

    prefix = None
    named = None

    def share(self, *parts):
        return os.path.join(self.prefix, "share", *parts)

    def entry_path(self):
        folder = self.share("applications")
        entries = [f for f in os.listdir(folder) if f.endswith(".desktop")]
        self.assertEqual(len(entries), 1, entries)
        return os.path.join(folder, entries[0])

    def on_disk(self, named_path):
        """Where a path the installed files name lies now."""
        self.assertTrue(named_path.startswith(self.named + "/"), named_path)
        return os.path.join(self.prefix, named_path[len(self.named) + 1:])

    def icon(self, context, name, size):
        folder = "scalable" if size == "scalable" else "%dx%d" % (size, size)
        ext = "svg" if size == "scalable" else "png"
        return self.share("icons", "hicolor", folder, context, "%s.%s" % (name, ext))

    def data_env(self):
        env = dict(os.environ)
        env["XDG_DATA_DIRS"] = self.share()
        env["XDG_DATA_HOME"] = tempfile.mkdtemp(prefix="zd-no-data-")
        return env

    def test_the_command_is_installed(self):
        command = os.path.join(self.prefix, "bin", "zandoria")
        self.assertTrue(os.access(command, os.X_OK), command)

    def test_the_help_lies_in_the_folder_the_entry_starts_in(self):
        entry = desktop_entry(self.entry_path())
        self.assertEqual(entry["Path"], self.named + "/share/zandoria")
        with open(os.path.join(self.on_disk(entry["Path"]), "Help.htm"), "rb") as f:
            installed = f.read()
        with open(args.help_file, "rb") as f:
            self.assertEqual(installed, f.read())

    def test_the_entry_is_valid_and_starts_the_installed_command(self):
        path = self.entry_path()
        result = run(["desktop-file-validate", path])
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        entry = desktop_entry(path)
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["Exec"], self.named + "/bin/zandoria")
        self.assertEqual(entry["TryExec"], entry["Exec"])
        self.assertTrue(os.access(self.on_disk(entry["Exec"]), os.X_OK))
        self.assertNotIn("MimeType", entry, "the program opens no file it is given")

    def test_the_metadata_is_valid_and_launches_the_entry(self):
        folder = self.share("metainfo")
        files = os.listdir(folder)
        self.assertEqual(len(files), 1, files)
        metainfo = os.path.join(folder, files[0])
        result = run(["appstreamcli", "validate", "--no-net", metainfo])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # The whole tree as a software centre reads it, entry and icons included.
        root = os.path.dirname(os.path.dirname(self.share()))
        result = run(["appstreamcli", "validate-tree", "--no-net", root])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(metainfo, encoding="utf-8") as f:
            text = f.read()
        entry_name = os.path.basename(self.entry_path())
        self.assertIn('<launchable type="desktop-id">%s</launchable>' % entry_name, text)

    def check_icon_set(self, context, name):
        for size in ICON_SIZES:
            with self.subTest(icon=name, size=size):
                with Image.open(self.icon(context, name, size)) as img:
                    self.assertEqual(img.format, "PNG")
                    self.assertEqual(img.size, (size, size))
                    self.assertEqual(img.mode, "RGBA")
                    self.assertEqual(img.getpixel((0, 0))[3], 0, "a shaped icon, no square")
        with self.subTest(icon=name, size="scalable"):
            # The scalable icon draws what the largest fixed size shows.
            drawn = run(["rsvg-convert", "-w", "256", "-h", "256",
                         self.icon(context, name, "scalable")], text=False)
            self.assertEqual(drawn.returncode, 0, drawn.stderr)
            scalable = Image.open(io.BytesIO(drawn.stdout)).convert("RGBA")
            fixed = Image.open(self.icon(context, name, 256)).convert("RGBA")
            for backdrop in ((0, 0, 0, 255), (255, 255, 255, 255)):
                under = Image.new("RGBA", fixed.size, backdrop)
                a = Image.alpha_composite(under, scalable).convert("RGB")
                b = Image.alpha_composite(under, fixed).convert("RGB")
                mean = ImageStat.Stat(ImageChops.difference(a, b)).mean
                self.assertLess(max(mean), 2.0, (backdrop, mean))

    def test_the_programs_icon_comes_in_every_size_of_the_embedded_design(self):
        name = desktop_entry(self.entry_path())["Icon"]
        self.check_icon_set("apps", name)
        for size in EMBEDDED_SIZES:
            with self.subTest(size=size):
                with open(self.icon("apps", name, size), "rb") as f:
                    installed = f.read()
                with open(os.path.join(args.embedded_icons, "zdicon%d.png" % size), "rb") as f:
                    self.assertEqual(installed, f.read())

    def test_label_files_have_their_type_and_icon(self):
        self.assertTrue(os.path.exists(self.share("mime", "mime.cache")),
                        "the type database was not brought up to date")
        folder = tempfile.mkdtemp(prefix="zd-labels-")
        cases = [
            # (file name, content, type)
            ("cover.tql", b"any content", LABEL_TYPE),
            ("COVER.TQL", b"any content", LABEL_TYPE),
            ("label-v2", label_bytes(b"ZDL2"), LABEL_TYPE),
            ("label-v1", label_bytes(b"ZDL"), LABEL_TYPE),
            ("not-a-label", label_bytes(b"ZDL3"), "application/octet-stream"),
        ]
        env = self.data_env()
        icons = set()
        for name, content, expected in cases:
            with self.subTest(file=name):
                path = os.path.join(folder, name)
                with open(path, "wb") as f:
                    f.write(content)
                result = run(["gio", "info", "-a", "standard::content-type,standard::icon", path],
                             env=env)
                self.assertEqual(result.returncode, 0, result.stderr)
                info = dict(line.strip().split(": ", 1) for line in result.stdout.splitlines()
                            if line.startswith("  standard::"))
                self.assertEqual(info["standard::content-type"], expected)
                if expected == LABEL_TYPE:
                    icons.add(info["standard::icon"].split(", ")[0])
        shutil.rmtree(folder)
        self.assertEqual(len(icons), 1, icons)
        self.check_icon_set("mimetypes", icons.pop())


class Package(unittest.TestCase):
    """The Debian package made from the build."""

    deb = None

    def test_it_holds_the_program_and_its_desktop_files_only(self):
        listing = run(["dpkg-deb", "-c", self.deb]).stdout.splitlines()
        files = {line.split()[-1] for line in listing if not line.startswith("d")}
        for wanted in ("./usr/bin/zandoria", "./usr/share/zandoria/Help.htm",
                       "./usr/share/mime/packages/zandoria.xml"):
            self.assertIn(wanted, files)
        for path in files:
            with self.subTest(path=path):
                self.assertTrue(path.startswith(("./usr/bin/", "./usr/share/")))
                # The caches are the package manager's to build on each machine.
                self.assertNotIn("cache", os.path.basename(path))
                if path.startswith("./usr/share/mime/"):
                    self.assertTrue(path.startswith("./usr/share/mime/packages/"))

    def test_it_depends_on_run_time_libraries_and_what_shows_the_help(self):
        fields = {}
        for field in ("Depends", "Recommends"):
            fields[field] = run(["dpkg-deb", "-f", self.deb, field]).stdout.strip()
        names = [alt.split()[0] for dep in fields["Depends"].split(",")
                 for alt in dep.split("|")]
        self.assertIn("libwxgtk3.2-1", names)
        self.assertIn("xdg-utils", names)
        for name in names:
            with self.subTest(depends=name):
                self.assertFalse(name.endswith("-dev"))
                self.assertTrue(name.startswith("lib") or name == "xdg-utils")
        self.assertRegex(fields["Recommends"], r"\bnetsurf-gtk\b.*\bgnome-www-browser\b")


def main(argv):
    global args
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("mode", choices=("folder", "package"))
    ap.add_argument("--prefix")
    ap.add_argument("--cpack-config")
    ap.add_argument("--work")
    ap.add_argument("--embedded-icons", required=True)
    ap.add_argument("--help-file", required=True)
    args = ap.parse_args(argv)

    suite = unittest.TestSuite()
    loader = unittest.defaultTestLoader
    if args.mode == "folder":
        Installation.prefix = Installation.named = os.path.abspath(args.prefix)
    else:
        work = os.path.abspath(args.work)
        shutil.rmtree(work, ignore_errors=True)
        made = run(["cpack", "--config", args.cpack_config, "-G", "DEB", "-B", work])
        if made.returncode != 0:
            print(made.stdout + made.stderr, file=sys.stderr)
            return 1
        debs = [f for f in os.listdir(work) if f.endswith(".deb")]
        if len(debs) != 1:
            print("cpack made %s" % debs, file=sys.stderr)
            return 1
        Package.deb = os.path.join(work, debs[0])
        suite.addTests(loader.loadTestsFromTestCase(Package))
        # Unpacked, with the type database built as the package manager's
        # trigger builds it.
        root = os.path.join(work, "root")
        run(["dpkg-deb", "-x", Package.deb, root], check=True)
        run(["update-mime-database", os.path.join(root, "usr", "share", "mime")], check=True)
        Installation.prefix = os.path.join(root, "usr")
        Installation.named = "/usr"
    suite.addTests(loader.loadTestsFromTestCase(Installation))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/python3
"""tools/install-deps.sh run as a user, not root, on machines that give root
rights in different ways: sudo, su only (a Debian installed with a root
password has no sudo), or neither. The commands that would act as root are
stand-ins that write down what they were given; nothing is installed.

    check_root_rights.py --script tools/install-deps.sh
"""

import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
# The programs the script needs besides the stand-ins.
TOOLS = ("bash", "sh", "grep")


class RootRights(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zd-root-rights-")
        self.bin = os.path.join(self.dir, "bin")
        self.data = os.path.join(self.dir, "data")
        os.makedirs(self.bin)
        os.makedirs(os.path.join(self.data, "applications"))
        for tool in TOOLS:
            os.symlink(shutil.which(tool), os.path.join(self.bin, tool))
        # A user, on a machine where no package is installed yet.
        self.stand_in("id", 'echo 1000')
        self.stand_in("dpkg-query", "exit 1")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def stand_in(self, name, body):
        path = os.path.join(self.bin, name)
        with open(path, "w") as f:
            f.write("#!/bin/sh\n%s\n" % body)
        os.chmod(path, 0o755)

    def recorder(self, name, status=0):
        """A stand-in that writes its arguments down."""
        self.stand_in(name, 'printf "%%s\\0" "$@" >"%s/%s.args"\nexit %d' %
                      (self.dir, name, status))

    def recorded(self, name):
        """The arguments the stand-in was given."""
        with open(os.path.join(self.dir, name + ".args")) as f:
            return f.read().split("\0")[:-1]

    def install(self):
        env = {"PATH": self.bin, "HOME": self.dir, "XDG_DATA_HOME": self.data,
               "XDG_DATA_DIRS": self.data}
        return subprocess.run(["bash", SCRIPT, "run"], env=env, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL)

    def assert_root_runs_apt(self, words):
        self.assertEqual(words[:2], ["sh", "-c"])
        self.assertIn("apt-get install", words[2])
        self.assertEqual(words[3], "sh")
        self.assertIn("libwxgtk3.2-dev", words[4:])
        return words[4:]

    def test_sudo_is_used_where_there_is_one(self):
        self.recorder("sudo")
        result = self.install()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assert_root_runs_apt(self.recorded("sudo"))

    def test_su_asks_for_roots_password_where_there_is_no_sudo(self):
        self.recorder("su")
        result = self.install()
        self.assertEqual(result.returncode, 0, result.stderr)
        args = self.recorded("su")
        self.assertEqual(args[:2], ["root", "-c"])
        self.assertEqual(len(args), 3)
        # Root's shell reads one command line: every word must come through.
        self.assert_root_runs_apt(shlex.split(args[2]))

    def test_without_a_way_to_root_it_says_what_to_run_as_root(self):
        for way in ("su", None):
            with self.subTest(su=way):
                if way:
                    self.recorder(way, status=1)
                result = self.install()
                self.assertNotEqual(result.returncode, 0)
                self.assertNotIn("command not found", result.stderr)
                self.assertIn("As root, run:", result.stderr)
                self.assertRegex(result.stderr, r"apt-get install .*libwxgtk3\.2-dev")

    def test_a_browser_comes_only_where_nothing_shows_web_pages(self):
        self.recorder("sudo")
        for browser in (False, True):
            with self.subTest(browser_installed=browser):
                if browser:
                    with open(os.path.join(self.data, "applications", "web.desktop"), "w") as f:
                        f.write("[Desktop Entry]\nType=Application\nName=Web\nExec=web %u\n"
                                "MimeType=text/html;application/xhtml+xml;\n")
                self.install()
                packages = self.assert_root_runs_apt(self.recorded("sudo"))
                self.assertEqual("netsurf-gtk" in packages, not browser)


if __name__ == "__main__":
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--script", required=True)
    options, rest = ap.parse_known_args()
    SCRIPT = os.path.abspath(options.script)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)

#!/usr/bin/env python3
"""Checks the cross-built Windows plug-in: its file, and a Windows host that loads it under wine.

The file checks (exports, imported DLLs, version resource) need only binutils and icoutils. The
hosted checks run the Windows build of tools/host under wine: identity, parameters, processing,
state round trip and the editor under Xvfb. Where a Linux host and bundle are given, the Windows
render of the same input with the same settings must match the Linux render within float rounding.

Prints one line per check and ends with "N passed, N failed"; exits 1 when any check failed.
"""

import argparse
import array
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import time

# What a parameter line of the host's info must agree on between the two builds: the plug-in's
# parameter table as a host sees it (order, IDs, kinds, plain ranges, steps and defaults).
PARAMETER_FIELDS = ("id", "name", "kind", "plainMin", "plainMax", "plainStep", "plainDefault",
                    "defaultText", "steps")
PLAIN_KINDS = ("number", "toggle", "choice")

# DLLs that every 64-bit Windows has; anything else (the compiler's runtime, zlib1.dll, ...) would
# have to be shipped beside the plug-in.
WINDOWS_SYSTEM_DLLS = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "d2d1.dll",
    "d3d11.dll", "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll",
    "msvcrt.dll", "ole32.dll", "oleaut32.dll", "opengl32.dll", "rpcrt4.dll", "setupapi.dll",
    "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll",
    "version.dll", "wininet.dll", "winmm.dll", "ws2_32.dll", "wsock32.dll",
}

EXPECTED_VERSION_STRINGS = {
    "CompanyName": "Quorvane",
    "FileDescription": "Dovel2",
    "FileVersion": "1.1.0",
    "ProductName": "Dovel2",
    "ProductVersion": "1.1.0",
}

COMPONENT_CLASS_ID = "ABCDEF019182FAEB5152563164766C32"
CONTROLLER_CLASS_ID = "ABCDEF011234ABCD5152563164766C32"

# Settings that drive every part of the audio road: split bands, the compressor, tempo sync and an
# output gain.
BUSY_SETTINGS = [
    "CompOn=On", "FlushComp=18", "LowMidCrossoverFreq=150", "MidHighCrossoverFreq=4000",
    "FlushDepth=0.8", "FlushGain=-3", "TimeRateSync=1/8", "FlushAtackBias=1.3",
    "FlushReleaseAngleStart=0.3",
]


class CheckFailed(Exception):
    pass


def require(condition, message):
    if not condition:
        raise CheckFailed(message)


class Runner:
    def __init__(self, args):
        self.args = args
        self.work = os.path.abspath(args.work)
        self.results = []
        self.linux_info = None
        self.wine_env = dict(os.environ)
        self.wine_env.update({
            "WINEPREFIX": os.path.join(self.work, "wineprefix"),
            "WINEDEBUG": "-all",
            # No Mono or Gecko installer dialogs for a prefix that only runs a console host.
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
            "WINEARCH": "win64",
        })
        # Audio, parameters and state need no display; only the editor check gets one (Xvfb).
        self.wine_env.pop("DISPLAY", None)
        self.wine_env.pop("WAYLAND_DISPLAY", None)

    # --- bookkeeping ---------------------------------------------------------------------------
    def check(self, name, function):
        started = time.monotonic()
        try:
            detail = function()
            status = "PASS"
        except CheckFailed as failure:
            status, detail = "FAIL", str(failure)
        except Exception as error:  # a crash of the check itself counts as a failure
            status, detail = "FAIL", "%s: %s" % (type(error).__name__, error)
        elapsed = time.monotonic() - started
        self.results.append((status, name))
        print("%s  %-46s %5.1fs  %s" % (status, name, elapsed, detail or ""), flush=True)

    def skip(self, name, why):
        self.results.append(("SKIP", name))
        print("SKIP  %-46s        %s" % (name, why), flush=True)

    # --- processes -----------------------------------------------------------------------------
    def run(self, command, env=None, timeout=300):
        process = subprocess.run(command, env=env, capture_output=True, text=True, timeout=timeout)
        return process.returncode, process.stdout, process.stderr

    def windows_path(self, path):
        # Wine maps drive Z: to the Unix root.
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def wine_host(self, *arguments, timeout=300):
        command = ["wine", self.args.host_exe] + list(arguments)
        code, out, err = self.run(command, env=self.wine_env, timeout=timeout)
        if code != 0:
            raise CheckFailed("wine host %s exited with %d: %s" % (arguments[0], code,
                                                                   tail(err or out)))
        return out

    def linux_host(self, *arguments):
        code, out, err = self.run([self.args.linux_host] + list(arguments))
        if code != 0:
            raise CheckFailed("Linux host %s exited with %d: %s" % (arguments[0], code, tail(err)))
        return out

    def win_render(self, name, source, settings, extra=()):
        output = os.path.join(self.work, name)
        arguments = ["render", self.windows_path(self.args.bundle), self.windows_path(source),
                     self.windows_path(output)] + list(extra)
        for assignment in settings:
            arguments += ["--set", assignment]
        self.wine_host(*arguments)
        return output

    # --- the checks ----------------------------------------------------------------------------
    def dll_path(self):
        return os.path.join(self.args.bundle, "Contents", "x86_64-win", "Dovel2.vst3")

    def check_bundle_layout(self):
        dll = self.dll_path()
        require(os.path.isfile(dll), "%s is missing" % dll)
        with open(dll, "rb") as f:
            header = f.read(4096)
        require(header[:2] == b"MZ", "not a Windows executable image")
        pe = struct.unpack_from("<I", header, 0x3C)[0]
        require(header[pe:pe + 4] == b"PE\0\0", "no PE signature")
        machine, = struct.unpack_from("<H", header, pe + 4)
        characteristics, = struct.unpack_from("<H", header, pe + 22)
        require(machine == 0x8664, "machine 0x%x is not x64" % machine)
        require(characteristics & 0x2000, "not a DLL")
        return "x64 DLL, %.1f MB" % (os.path.getsize(dll) / 1e6)

    def objdump(self, path):
        code, out, err = self.run([self.args.objdump, "-p", path])
        require(code == 0, "objdump failed: %s" % tail(err))
        return out

    def check_exports(self):
        dump = self.objdump(self.dll_path())
        table = dump.split("[Ordinal/Name Pointer] Table", 1)
        require(len(table) == 2, "no export table")
        names = set(re.findall(r"\]\s+(\w+)", table[1].split("\n\n", 1)[0]))
        for wanted in ("GetPluginFactory", "InitDll", "ExitDll"):
            require(wanted in names, "%s is not exported (exports: %s)" % (wanted, sorted(names)))
        return ", ".join(sorted(names))

    def check_imports(self, path):
        imported = sorted({name.lower() for name in
                           re.findall(r"DLL Name:\s*(\S+)", self.objdump(path))})
        foreign = [name for name in imported if name not in WINDOWS_SYSTEM_DLLS]
        require(imported, "no imports found")
        require(not foreign, "imports DLLs that Windows does not have: %s" % ", ".join(foreign))
        return "%d system DLLs" % len(imported)

    def check_version_resource(self):
        code, listing, err = self.run(["wrestool", "-l", "--type=16", self.dll_path()])
        require(code == 0 and listing.strip(), "no version resource: %s" % tail(err))
        require("--language=1033" in listing, "resource language is not U.S. English: %s"
                % listing.strip())
        data = subprocess.run(["wrestool", "-x", "--raw", "--type=16", self.dll_path()],
                              capture_output=True, check=True).stdout
        info = parse_version_info(data)
        require(info["tables"] == ["040904E4"], "string tables %s, wanted 040904E4 (U.S. English, "
                "code page 1252)" % info["tables"])
        require(info["translation"] == (0x0409, 1252), "translation %r" % (info["translation"],))
        for key, value in EXPECTED_VERSION_STRINGS.items():
            require(info["strings"].get(key) == value, "%s is %r, wanted %r"
                    % (key, info["strings"].get(key), value))
        require(info["file_version"] == (1, 1, 0, 0), "fixed file version %s"
                % ".".join(map(str, info["file_version"])))
        return "1.1.0.0, " + ", ".join("%s=%s" % kv for kv in sorted(info["strings"].items()))

    def start_wine(self):
        prefix = self.wine_env["WINEPREFIX"]
        shutil.rmtree(prefix, ignore_errors=True)
        code, out, err = self.run(["wineboot", "-i"], env=self.wine_env, timeout=300)
        require(code == 0, "wineboot failed: %s" % tail(err))
        self.run(["wineserver", "-w"], env=self.wine_env, timeout=300)
        return "fresh prefix " + prefix

    def info_lines(self, output):
        lines = []
        for line in output.splitlines():
            line = line.strip()
            if line.startswith("{"):
                lines.append(json.loads(line))
        return lines

    def check_identity(self):
        self.info = self.info_lines(self.wine_host("info", self.windows_path(self.args.bundle)))
        plugin = [line for line in self.info if line.get("type") == "plugin"]
        require(len(plugin) == 1, "the host listed %d plug-ins" % len(plugin))
        plugin = plugin[0]
        wanted = {"name": "Dovel2", "vendor": "Quorvane", "version": "1.1.0", "format": "VST3",
                  "isInstrument": False, "acceptsMidi": False, "producesMidi": False,
                  "hasEditor": True, "latencySamples": 0}
        for key, value in wanted.items():
            require(plugin.get(key) == value, "%s is %r, wanted %r" % (key, plugin.get(key), value))
        require("Dynamics" in str(plugin.get("category")), "category %r" % plugin.get("category"))
        require(plugin.get("tailSeconds") == 0, "tail %r" % plugin.get("tailSeconds"))

        factory = [line for line in self.info if line.get("type") == "factory"]
        require(len(factory) == 1, "no factory information")
        require(factory[0].get("vendor") == "Quorvane" and factory[0].get("email") == ""
                and factory[0].get("flags") == 16, "factory %r" % factory[0])
        classes = {re.sub("[^0-9A-F]", "", str(line.get("classId")).upper()): line
                   for line in self.info if line.get("type") == "class"}
        require(len(classes) == 2, "%d classes" % len(classes))
        for class_id, category in ((COMPONENT_CLASS_ID, "Audio Module Class"),
                                   (CONTROLLER_CLASS_ID, "Component Controller Class")):
            require(class_id in classes, "class %s missing (have %s)" % (class_id, list(classes)))
            require(classes[class_id].get("category") == category
                    and classes[class_id].get("name") == "Dovel2", "class %r" % classes[class_id])

        buses = {(line["direction"], line["index"]): line for line in self.info
                 if line.get("type") == "bus"}
        for direction, name in (("input", "Input"), ("output", "Output")):
            bus = buses.get((direction, 0))
            require(bus is not None and bus.get("name") == name and bus.get("channels") == 2,
                    "%s bus %r" % (direction, bus))
        return "Dovel2 by Quorvane 1.1.0, %s, both class IDs" % plugin.get("category")

    def linux_parameters(self):
        # The Linux build is the reference: its tests hold its parameter table to the published one.
        if self.linux_info is None:
            self.linux_info = self.info_lines(self.linux_host("info", self.args.linux_bundle))
        return [line for line in self.linux_info if line.get("type") == "parameter"]

    def check_parameters(self):
        parameters = [line for line in self.info if line.get("type") == "parameter"]
        require(len(parameters) > 1 and parameters[-1].get("name") == "Bypass",
                "no Bypass parameter last: %r" % parameters[-1:])
        own = parameters[:-1]
        for line in own:
            # The host recovers a parameter's ID only where the plug-in's VST3 numbering held.
            require(line.get("id") == line.get("name"), "parameter without its ID: %r" % line)
            require(line.get("kind") in PLAIN_KINDS, "parameter of no known kind: %r" % line)
        if not (self.args.linux_host and self.args.linux_bundle):
            return "%d parameters + Bypass (no Linux build to compare the table with)" % len(own)

        expected = self.linux_parameters()[:-1]
        require(len(own) == len(expected), "%d parameters on Windows, %d on Linux"
                % (len(own), len(expected)))
        for mine, theirs in zip(own, expected):
            for field in PARAMETER_FIELDS:
                require(mine.get(field) == theirs.get(field), "%s: %s is %r on Windows, %r on Linux"
                        % (theirs.get("id"), field, mine.get(field), theirs.get(field)))
        return "%d parameters as on Linux, in order + Bypass" % len(own)

    def check_info_matches_linux(self):
        self.linux_parameters()
        linux = self.linux_info

        def comparable(lines):
            return [{k: v for k, v in line.items() if k != "file"} for line in lines]

        mine, theirs = comparable(self.info), comparable(linux)
        require(len(mine) == len(theirs), "%d lines on Windows, %d on Linux"
                % (len(mine), len(theirs)))
        for a, b in zip(mine, theirs):
            require(a == b, "Windows %s differs from Linux %s" % (a, b))
        return "%d lines identical" % len(mine)

    def make_inputs(self):
        self.sine = os.path.join(self.work, "sine.wav")
        self.drums = os.path.join(self.work, "drums.wav")
        # The same input file feeds both builds. It comes from the Linux host when there is one, so
        # that any difference between the renders is the plug-in's own.
        for path, kind in ((self.sine, ["--signal", "sine", "--freq", "1000"]),
                           (self.drums, ["--signal", "drums", "--bpm", "120"])):
            arguments = ["generate"] + kind + ["--seconds", "4", "--rate", "44100"]
            if self.args.linux_host:
                self.linux_host(*(arguments[:1] + [path] + arguments[1:]))
            else:
                self.wine_host(*(arguments[:1] + [self.windows_path(path)] + arguments[1:]))
        return "4 s sine and drums at 44.1 kHz"

    def check_processing(self):
        default = read_wav(self.win_render("win-default.wav", self.sine, []))
        require(len(default) == 2, "%d output channels" % len(default))
        for channel in default:
            require(all(math.isfinite(x) for x in channel), "non-finite output samples")
        peak = max(max(abs(x) for x in channel) for channel in default)
        require(0.05 < peak < 2.0, "output peak %g" % peak)
        return "stereo, finite, peak %.3f" % peak

    def check_pumping(self):
        rate = 44100
        window = rate // 100  # 10 ms
        on = envelope(read_wav(os.path.join(self.work, "win-default.wav"))[0], window)
        off = envelope(read_wav(self.win_render("win-off.wav", self.sine, ["FlushOn=Off"]))[0],
                       window)
        # Skip the first cycle, where the filters and smoothers settle.
        on, off = on[50:], off[50:]
        swing_on = max(on) / max(min(on), 1e-9)
        swing_off = max(off) / max(min(off), 1e-9)
        require(swing_off < 1.05, "the level moves by %.2fx with the pumping off" % swing_off)
        require(swing_on > 1.5, "the level moves only by %.2fx with the pumping on" % swing_on)
        # At 120 bpm with the cycle of a quarter note the shape repeats every 0.5 s (50 windows).
        period = 50
        repeat = max(abs(on[i] - on[i + period]) for i in range(len(on) - period))
        require(repeat < 0.1 * (max(on) - min(on)), "the gain shape does not repeat every beat "
                "(difference %.4f)" % repeat)
        return "level swings %.2fx, repeats every beat; %.3fx when off" % (swing_on, swing_off)

    def check_output_gain(self):
        base = read_wav(os.path.join(self.work, "win-default.wav"))
        quiet = read_wav(self.win_render("win-gain.wav", self.sine, ["FlushGain=-6"]))
        wanted = 10 ** (-6 / 20)
        start = 44100 // 10  # past any gain ramp
        ratios = []
        for a, b in zip(base, quiet):
            num = sum(x * y for x, y in zip(a[start:], b[start:]))
            den = sum(x * x for x in a[start:])
            ratios.append(num / den)
            worst = max(abs(y - wanted * x) for x, y in zip(a[start:], b[start:]))
            require(worst < 1e-4, "sample-wise gain error %.2e" % worst)
        require(all(abs(r - wanted) < 1e-4 for r in ratios), "gain ratio %s, wanted %.6f"
                % (ratios, wanted))
        return "-6 dB gives x%.5f (wanted %.5f)" % (ratios[0], wanted)

    def check_state_round_trip(self):
        first_state = os.path.join(self.work, "state-1.bin")
        second_state = os.path.join(self.work, "state-2.bin")
        set_render = self.win_render("win-set.wav", self.drums, BUSY_SETTINGS,
                                     ["--state-out", self.windows_path(first_state)])
        # A new process: a new instance that knows only the saved state.
        restored = self.win_render("win-restored.wav", self.drums, [],
                                   ["--state-in", self.windows_path(first_state),
                                    "--state-out", self.windows_path(second_state)])
        a, b = read_wav(set_render), read_wav(restored)
        require(a == b, "the restored instance renders differently (max difference %.3g)"
                % max_difference(a, b))
        with open(first_state, "rb") as f1, open(second_state, "rb") as f2:
            require(f1.read() == f2.read(), "the state changed on its way through a new instance")
        info = self.info_lines(self.wine_host("info", self.windows_path(self.args.bundle),
                                              "--state-in", self.windows_path(first_state)))
        values = {line["id"]: line.get("valueText") for line in info
                  if line.get("type") == "parameter"}
        require(values.get("TimeRateSync") == "1/8" and values.get("CompOn") == "On",
                "restored values %r" % values)
        return "bit-identical render, identical state (%d bytes)" % os.path.getsize(first_state)

    def check_matches_linux(self):
        results = []
        for name, source, settings, extra in (
                ("default", self.drums, [], ["--bpm", "120"]),
                ("busy", self.drums, BUSY_SETTINGS, ["--bpm", "128", "--block", "333"]),
                ("free", self.sine, ["FlushSyncOn=Off", "FlushRate=3.7"], ["--block", "64"])):
            windows = read_wav(self.win_render("win-%s.wav" % name, source, settings, extra))
            linux_file = os.path.join(self.work, "linux-%s.wav" % name)
            arguments = ["render", self.args.linux_bundle, source, linux_file] + extra
            for assignment in settings:
                arguments += ["--set", assignment]
            self.linux_host(*arguments)
            linux = read_wav(linux_file)
            require(len(windows) == len(linux) and all(len(a) == len(b)
                    for a, b in zip(windows, linux)), "%s: shapes differ" % name)
            peak = max(max(abs(x) for x in channel) for channel in linux)
            difference = max_difference(windows, linux)
            # Float rounding: different compilers and maths libraries may round the last bit of
            # a filter coefficient or a curve value differently; anything audible is a real fault.
            require(difference <= 1e-6 * max(peak, 1e-3), "%s: max difference %.3g at peak %.3g"
                    % (name, difference, peak))
            results.append("%s %.1e" % (name, difference))
        return "max differences: " + ", ".join(results)

    def check_editor(self):
        screenshot = os.path.abspath(self.args.screenshot)
        os.makedirs(os.path.dirname(screenshot), exist_ok=True)
        xwd = os.path.join(self.work, "screen.xwd")
        for stale in (screenshot, xwd):
            if os.path.exists(stale):
                os.remove(stale)
        # The prefix's server from the headless runs has no display driver; a program that joins it
        # gets no DXGI, and JUCE 7.0.5 dereferences the missing DXGI factory. Start a new server.
        self.run(["wineserver", "-k"], env=self.wine_env, timeout=60)
        self.run(["wineserver", "-w"], env=self.wine_env, timeout=60)
        # Inside Xvfb: start the host with its editor open, wait for the plug-in window to be
        # mapped, let it paint, photograph the screen, then let the host close the editor itself.
        script = r'''
            wine "$HOST" editor "$BUNDLE" --seconds 6 > "$WORK/editor.out" 2> "$WORK/editor.err" &
            host=$!
            found=""
            for i in $(seq 1 100); do
                if xwininfo -root -tree 2>/dev/null | grep -q '"Dovel2"'; then found=1; break; fi
                kill -0 $host 2>/dev/null || break
                sleep 0.2
            done
            if [ -n "$found" ]; then
                sleep 2.5
                xwininfo -name Dovel2 > "$WORK/editor.geometry" 2>/dev/null
                xwd -root -silent -out "$XWD"
            fi
            wait $host
        '''
        env = dict(self.wine_env)
        env.update({"HOST": self.args.host_exe, "BUNDLE": self.windows_path(self.args.bundle),
                    "WORK": self.work, "XWD": xwd})
        code, out, err = self.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -noreset",
                                   "bash", "-c", script], env=env, timeout=180)
        with open(os.path.join(self.work, "editor.out")) as f:
            report = self.info_lines(f.read())
        if code != 0:
            with open(os.path.join(self.work, "editor.err")) as f:
                raise CheckFailed("the editor session exited with %d: %s" % (code, tail(f.read())))
        rounds = [line for line in report if line.get("type") == "editor"]
        summary = [line for line in report if line.get("type") == "editor-summary"]
        require(rounds and rounds[0].get("visible") is True, "editor report %r" % report)
        require(summary and summary[0].get("blocks", 0) > 0, "no audio ran while the editor was open")
        require(os.path.exists(xwd), "the plug-in window never appeared on the screen")

        crop = []
        with open(os.path.join(self.work, "editor.geometry")) as f:
            geometry = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)",
                                       f.read(), re.M))
        if len(geometry) == 4:
            crop = ["-crop", "%sx%s+%s+%s" % (geometry["Width"], geometry["Height"],
                                              geometry["Absolute upper-left X"],
                                              geometry["Absolute upper-left Y"]), "+repage"]
        code, out, err = self.run(["convert", "xwd:" + xwd] + crop + ["png:" + screenshot])
        require(code == 0, "convert failed: %s" % tail(err))
        code, out, err = self.run(["identify", "-format", "%w %h %k", screenshot])
        require(code == 0, "identify failed: %s" % tail(err))
        width, height, colours = (int(v) for v in out.split())
        require(colours > 16, "the window shows only %d colours: nothing was drawn" % colours)
        return "%dx%d editor %dx%d, %d colours, screenshot %s" % (
            rounds[0].get("width"), rounds[0].get("height"), width, height, colours, screenshot)

    # --- order ---------------------------------------------------------------------------------
    def run_all(self):
        os.makedirs(self.work, exist_ok=True)
        self.check("bundle holds an x64 DLL", self.check_bundle_layout)
        self.check("exports the VST3 module entry points", self.check_exports)
        self.check("plug-in imports only Windows system DLLs",
                   lambda: self.check_imports(self.dll_path()))
        self.check("version resource", self.check_version_resource)
        if not self.args.host_exe:
            self.skip("wine-hosted checks", "no Windows host given")
            return
        self.check("host imports only Windows system DLLs",
                   lambda: self.check_imports(self.args.host_exe))
        self.check("wine prefix", self.start_wine)
        self.check("identity seen by a Windows host", self.check_identity)
        self.check("parameters and Bypass", self.check_parameters)
        have_linux = bool(self.args.linux_host and self.args.linux_bundle)
        if have_linux:
            self.check("info identical to the Linux build", self.check_info_matches_linux)
        self.check("test signals", self.make_inputs)
        self.check("processing gives finite stereo output", self.check_processing)
        self.check("pumping visible", self.check_pumping)
        self.check("output gain applied", self.check_output_gain)
        self.check("state round trip into a new instance", self.check_state_round_trip)
        if have_linux:
            self.check("renders match the Linux build", self.check_matches_linux)
        else:
            self.skip("renders match the Linux build", "no Linux host and bundle given")
        if self.args.no_editor:
            self.skip("editor under Xvfb", "--no-editor")
        else:
            self.check("editor opens and closes under Xvfb", self.check_editor)
        # The prefix's server outlives the last program by a few seconds; end it now.
        self.run(["wineserver", "-k"], env=self.wine_env, timeout=60)


# --- helpers ---------------------------------------------------------------------------------------
def tail(text, lines=6):
    return " | ".join(text.strip().splitlines()[-lines:])


def read_wav(path):
    """Channels of a 32-bit float or 16/24-bit integer WAV file as lists of floats."""
    with open(path, "rb") as f:
        data = f.read()
    require(data[:4] == b"RIFF" and data[8:12] == b"WAVE", "%s is not a WAV file" % path)
    position, fmt, samples = 12, None, None
    while position + 8 <= len(data):
        chunk, size = data[position:position + 4], struct.unpack_from("<I", data, position + 4)[0]
        body = data[position + 8:position + 8 + size]
        if chunk == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body)
            if fmt[0] == 0xFFFE:  # extensible: the sub-format's first two bytes are the format
                fmt = (struct.unpack_from("<H", body, 24)[0],) + fmt[1:]
        elif chunk == b"data":
            samples = body
        position += 8 + size + (size & 1)
    require(fmt is not None and samples is not None, "%s has no fmt or data chunk" % path)
    format_tag, channels, _, _, _, bits = fmt
    if format_tag == 3 and bits == 32:
        values = array.array("f")
        values.frombytes(samples[:len(samples) // 4 * 4])
    elif format_tag == 1 and bits == 16:
        values = [v / 32768.0 for v in array.array("h", samples[:len(samples) // 2 * 2])]
    else:
        raise CheckFailed("%s: unsupported WAV format %d/%d bits" % (path, format_tag, bits))
    if sys.byteorder != "little" and isinstance(values, array.array):
        values.byteswap()
    return [list(values[ch::channels]) for ch in range(channels)]


def envelope(samples, window):
    return [math.sqrt(sum(x * x for x in samples[i:i + window]) / window)
            for i in range(0, len(samples) - window + 1, window)]


def max_difference(a, b):
    return max(max(abs(x - y) for x, y in zip(ca, cb)) for ca, cb in zip(a, b))


def parse_version_info(data):
    """Reads a VS_VERSIONINFO resource: the fixed file version and the string tables."""

    def node(offset):
        length, value_length, kind = struct.unpack_from("<HHH", data, offset)
        end = data.index(b"\0\0", offset + 6)
        while (end - offset) % 2:
            end = data.index(b"\0\0", end + 1)
        key = data[offset + 6:end].decode("utf-16-le")
        value_start = align(end + 2)
        return length, value_length, kind, key, value_start

    def align(offset):
        return (offset + 3) & ~3

    result = {"strings": {}, "tables": [], "translation": None, "file_version": None}
    length, value_length, _, key, value = node(0)
    if key != "VS_VERSION_INFO":
        raise CheckFailed("not a version resource")
    fixed = struct.unpack_from("<13I", data, value)
    if fixed[0] != 0xFEEF04BD:
        raise CheckFailed("no fixed file information")
    result["file_version"] = (fixed[2] >> 16, fixed[2] & 0xFFFF, fixed[3] >> 16, fixed[3] & 0xFFFF)
    child = align(value + value_length)
    while child < length:
        child_length, _, _, child_key, child_value = node(child)
        if child_length == 0:
            break
        if child_key == "StringFileInfo":
            table = child_value
            while table < child + child_length:
                table_length, _, _, table_key, entry = node(table)
                result["tables"].append(table_key)
                while entry < table + table_length:
                    entry_length, entry_value_length, _, name, text = node(entry)
                    if entry_length == 0:
                        break
                    raw = data[text:text + entry_value_length * 2].decode("utf-16-le")
                    result["strings"][name] = raw.split("\0", 1)[0]
                    entry = align(entry + entry_length)
                table = align(table + table_length)
        elif child_key == "VarFileInfo":
            var_length, var_value_length, _, var_key, var_value = node(child_value)
            if var_key == "Translation":
                result["translation"] = struct.unpack_from("<HH", data, var_value)
        child = align(child + child_length)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bundle", required=True, help="the Windows Dovel2.vst3 bundle folder")
    parser.add_argument("--host-exe", help="the Windows build of the command-line host")
    parser.add_argument("--linux-host", help="the Linux host, for the cross-platform comparisons")
    parser.add_argument("--linux-bundle", help="the Linux Dovel2.vst3 bundle folder")
    parser.add_argument("--work", required=True, help="scratch folder (wine prefix, renders)")
    parser.add_argument("--screenshot", help="where to save the editor screenshot (PNG)")
    parser.add_argument("--objdump", default="x86_64-w64-mingw32-objdump")
    parser.add_argument("--no-editor", action="store_true", help="leave out the editor check")
    args = parser.parse_args()
    if not args.screenshot:
        args.screenshot = os.path.join(args.work, "windows-editor.png")

    runner = Runner(args)
    runner.run_all()
    passed = sum(1 for status, _ in runner.results if status == "PASS")
    failed = sum(1 for status, _ in runner.results if status == "FAIL")
    skipped = sum(1 for status, _ in runner.results if status == "SKIP")
    print("windows: %d passed, %d failed%s" % (passed, failed,
                                               ", %d skipped" % skipped if skipped else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

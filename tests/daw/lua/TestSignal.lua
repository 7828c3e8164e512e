ardour {
	["type"]    = "dsp",
	name        = "Dovel2 Test Signal",
	category    = "Utility",
	license     = "MIT",
	author      = "Dovel2 tests",
	description = [[Replaces its input with a constant-amplitude sine whose phase is taken from the
transport position, and with silence while the transport stands. Ardour cannot import an audio file
without its GUI, so this stands in for a region on a track.]]
}

function dsp_ioconfig ()
	return { { audio_in = 2, audio_out = 2 } }
end

function dsp_params ()
	return {
		{ ["type"] = "input", name = "Frequency", min = 20, max = 20000, default = 1000, unit = "Hz" },
		{ ["type"] = "input", name = "Amplitude", min = 0, max = 1, default = 0.5 },
	}
end

local rate = 48000

function dsp_init (r)
	rate = r
end

function dsp_run (ins, outs, n_samples)
	local ctrl = CtrlPorts:array ()
	local rolling = Session:transport_rolling ()
	-- The phase comes from the timeline, so a render is the same whatever happened before it.
	local pos = Session:transport_sample ()
	local w = 2 * math.pi * ctrl[1] / rate
	local a = ctrl[2]
	for c = 1, #outs do
		local o = outs[c]:array ()
		for i = 1, n_samples do
			if rolling then
				o[i] = a * math.sin (w * (pos + i - 1))
			else
				o[i] = 0
			end
		end
	end
end

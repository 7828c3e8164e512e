-- At the session tempo, with the cycle synced to a quarter note and depth 1, the output dips to
-- silence on every beat and is at full level half-way between beats. The roll starts between two
-- beats, so a cycle that ran from the start of the roll instead of from the bar would miss them.
--
-- Angles 0..1 and biases 0 make both halves of the curve plain sine arcs, gain sin(pi * phase),
-- except for the blend into the next cycle in the last 15 % of it. The gain therefore falls
-- through 1/2 at 5/6 of a cycle and rises through it at 1/6 of the next: the middle of those two
-- crossings is the beat itself and they lie a third of a cycle apart.
local daw = dofile (os.getenv ("DOVEL2_DAW_LUA") .. "/DawCommon.lua")
local work = os.getenv ("DOVEL2_DAW_WORK")

daw.start_engine ()
daw.create (work .. "/tempo", "tempo")

local bpm = Temporal.TempoMap.read ():quarters_per_minute_at (Temporal.timepos_t (0))
daw.check (bpm == 120, "new sessions were expected at 120 BPM, got " .. bpm)

local chain = daw.build_chain (true)
daw.set_all (chain, {
	FlushOn = 1, FlushSyncOn = 1, TimeRateSync = 3, FlushDepth = 1,
	FlushAtackBias = 0, FlushReleaseBias = 0,
	FlushAtackAngleStart = 0, FlushAtackAngleEnd = 1,
	FlushReleaseAngleStart = 0, FlushReleaseAngleEnd = 1,
})
-- Let the depth glide to its target and the first cycle fade in while the transport stands.
sleep (1.5)

local beat = daw.rate * 60 / bpm -- 24000 samples
local period = 48                 -- the test sine is 1 kHz: a whole number of samples per period
local amplitude = 0.5
local from = math.floor (beat * 1.25)
local render = daw.render (chain, from, 5 * beat)
daw.check (daw.finite (render), "non-finite output")

local env = daw.envelope (render.left, period, amplitude)
local function centre (k)
	return from + (k - 1) * period + period / 2
end

-- Crossings of half gain, placed between envelope points by linear interpolation. The first
-- half beat is left out: the curve's smoother starts from silence when the transport starts.
local falls, rises = {}, {}
for k = 1, #env - 1 do
	local a, b = env[k], env[k + 1]
	local t = centre (k) + period * (a - 0.5) / (a - b)
	if t > from + beat / 2 then
		if a >= 0.5 and b < 0.5 then
			falls[#falls + 1] = t
		elseif a < 0.5 and b >= 0.5 and #falls > #rises then
			rises[#rises + 1] = t
		end
	end
end

-- Smoothing (a time constant of 1 ms) and the envelope's resolution shift a crossing by a few
-- dozen samples; a block of the host is 1024.
local tolerance = 3 * period
local dips = 0
for i = 1, #rises do
	local middle = (falls[i] + rises[i]) / 2
	local nearest = math.floor (middle / beat + 0.5) * beat
	local width = rises[i] - falls[i]
	local low = math.huge
	for k = 1, #env do
		if math.abs (centre (k) - nearest) <= beat / 20 then
			low = math.min (low, env[k])
		end
	end
	print (string.format ("dip %d: middle %.0f (beat at %d), width %.0f, lowest gain %.4f", i,
		middle, nearest, width, low))
	daw.check (math.abs (middle - nearest) <= tolerance, "the dip is not on the beat")
	daw.check (math.abs (width - beat / 3) <= tolerance, "the cycle is not one quarter note long")
	daw.check (low < 0.05, "the gain does not fall to 1 - depth at the beat")
	dips = dips + 1
end
daw.check (dips >= 4, "expected a dip on each of the beats rendered, found " .. dips)
daw.check (#falls - #rises <= 1, "gain fell through 1/2 without rising again")

-- Between two dips the gain comes back to 1, half a beat after the beat.
for i = 1, #rises - 1 do
	local peak, peakAt = -math.huge, 0
	for k = 1, #env do
		if centre (k) > rises[i] and centre (k) < falls[i + 1] and env[k] > peak then
			peak, peakAt = env[k], centre (k)
		end
	end
	local expected = math.floor (peakAt / beat) * beat + beat / 2
	print (string.format ("peak %d: gain %.4f at %.0f", i, peak, peakAt))
	daw.check (math.abs (peak - 1) < 0.01, "the gain does not come back to 1 between beats")
	daw.check (math.abs (peakAt - expected) <= beat / 20, "the peak is not half-way between beats")
end

daw.done (chain)

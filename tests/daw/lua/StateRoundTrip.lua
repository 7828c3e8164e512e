-- Parameters set in Ardour survive saving and reloading the session, and the reloaded plug-in
-- renders bit for bit what the original rendered. Twice: once saved after the plug-in has run, and
-- once saved while it was inserted but never run (so its state was asked for before any
-- preparation or audio).
local daw = dofile (os.getenv ("DOVEL2_DAW_LUA") .. "/DawCommon.lua")
local work = os.getenv ("DOVEL2_DAW_WORK")

-- Every parameter away from its default, on values the parameters' steps can hold exactly.
local settings = {
	FlushOn = 1, CompOn = 1, FlushSyncOn = 1,
	FlushDepth = 0.8, FlushGain = -3, FlushComp = 12,
	FlushAtackBias = 0.3, FlushReleaseBias = 1.4,
	FlushAtackAngleStart = 0.2, FlushAtackAngleEnd = 0.9,
	FlushReleaseAngleStart = 0.05, FlushReleaseAngleEnd = 0.7,
	FlushRate = 3.5, FlushRateSync = 5, TimeRateSync = 2,
	LowMidCrossoverFreq = 150, MidHighCrossoverFreq = 6000,
}

-- Renders start off the beat and take one and a half seconds. Before each, the plug-in runs a
-- while on silence so the depth glide and the first cycle's fade have ended, and the silent input
-- leaves its filters at rest: each render starts from the same state.
local from = 10000
local count = 72000
local function settle_and_render (chain)
	sleep (1.5)
	local r = daw.render (chain, from, count)
	daw.check (daw.finite (r), "non-finite output")
	return r
end

local function expect_same (reference, render, label)
	local i = daw.first_difference (reference, render)
	if i then
		error (string.format ("%s: renders differ first at sample %d (%.9g, %.9g against %.9g, %.9g)",
			label, from + i - 1, render.left[i], render.right[i], reference.left[i], reference.right[i]))
	end
	print (label .. ": bit-identical render")
end

daw.start_engine ()

-- Saved after processing.
daw.create (work .. "/processed", "processed")
local chain = daw.build_chain (true)
daw.set_all (chain, settings)
daw.expect_params (chain, settings, "as set")
local reference = settle_and_render (chain)
local peak = daw.peak (reference)
print (string.format ("reference render: peak %.4f", peak))
daw.check (peak > 0.05, "the reference render is silent")
daw.save ()
daw.close (chain)

daw.open (work .. "/processed", "processed")
chain = daw.find_chain ()
daw.expect_params (chain, settings, "reloaded after processing")
expect_same (reference, settle_and_render (chain), "reloaded after processing")
daw.close (chain)

-- Saved before any audio reached the plug-in.
daw.create (work .. "/unprocessed", "unprocessed")
chain = daw.build_chain (false)
daw.check (not chain.plugin:active (), "the plug-in should not run before the save")
daw.set_all (chain, settings)
daw.expect_params (chain, settings, "set on the idle plug-in")
daw.save ()
daw.close (chain)

daw.open (work .. "/unprocessed", "unprocessed")
chain = daw.find_chain ()
daw.expect_params (chain, settings, "reloaded without processing")
chain.plugin:activate ()
expect_same (reference, settle_and_render (chain), "reloaded without processing")

daw.done (chain)

// A sun: a round glowing star of starColor centred at starPosition, with a flickering corona.
uniform sampler2D texture;
uniform vec2 starPosition;
uniform float aspectRatio;
uniform float starRadius;
uniform float time;
uniform vec4 starColor;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec2 d = uv - starPosition;
    d.y *= aspectRatio;
    float r = length(d);
    float flicker = 0.05 * sin(atan(d.y, d.x) * 8.0 + time * 3.0);
    float core = smoothstep(starRadius + flicker, starRadius * 0.6, r);
    float corona = smoothstep(0.5, starRadius, r) * 0.6;
    float a = max(core, corona * (1.0 - core)) * max(texture2D(texture, uv).a, core);
    gl_FragColor = vec4(mix(starColor.rgb, vec3(1.0), core * 0.5), a * starColor.a);
}

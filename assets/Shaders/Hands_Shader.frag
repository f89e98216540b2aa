// The Creator's hands: their shape (texture1) filled with a drifting starry pattern from
// replacementTexture that moves with the hand and over time.
uniform sampler2D texture1;
uniform sampler2D replacementTexture;
uniform vec2 bodyPosition;
uniform float time;

void main()
{
    vec2 uv = gl_TexCoord[0].xy;
    vec4 shape = texture2D(texture1, uv);
    vec2 drift = uv * 2.0 + bodyPosition * 0.01 + vec2(time * 0.05, time * 0.03);
    vec4 fill = texture2D(replacementTexture, fract(drift));
    gl_FragColor = vec4(mix(shape.rgb, fill.rgb, 0.6), shape.a) * gl_Color;
}
